#pragma once

#include <functional>

class QAbstractAnimation;
class QGraphicsObject;

namespace glimdrop {

// Ties an effect's animation to its item: the animation belongs to the item, and when it ends
// the item is discarded (after `on_end`, if any). An item discarded earlier (the board redrew)
// takes its animation with it, and `on_end` never runs.
class Effect {
public:
    static void attach(QGraphicsObject* item, QAbstractAnimation* animation, std::function<void()> on_end = {});
};

}  // namespace glimdrop
