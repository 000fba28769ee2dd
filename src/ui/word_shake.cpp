#include "ui/word_shake.h"

#include <QAnimationGroup>
#include <QGraphicsObject>

#include "ui/tween.h"

namespace glimdrop {

QAbstractAnimation* WordShake::start(QGraphicsObject* line) {
    const double x = line->x();
    QAbstractAnimation* shake = Tween::sequence(
        {Tween::step(line, "x", x, x + REACH, STEP), Tween::step(line, "x", x + REACH, x - REACH, STEP)});
    shake->setParent(line);
    shake->start(QAbstractAnimation::DeleteWhenStopped);
    return shake;
}

}  // namespace glimdrop
