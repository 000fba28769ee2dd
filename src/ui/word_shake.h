#pragma once

class QAbstractAnimation;
class QGraphicsObject;

namespace glimdrop {

// The word line's shudder after a refused word: 10 units right, then 10 units left of where it
// stood, 0.06 s each. It does not step back; the next arrangement of the rows puts it home.
class WordShake {
public:
    static constexpr double STEP = 0.06;
    static constexpr double REACH = 10.0;
    static QAbstractAnimation* start(QGraphicsObject* line);
};

}  // namespace glimdrop
