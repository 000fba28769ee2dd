#include "ui/word_shake.h"

#include <QAnimationGroup>
#include <QGraphicsObject>

#include "ui/reduced_motion.h"
#include "ui/tween.h"

namespace glimdrop {

QAbstractAnimation* WordShake::start(QGraphicsObject* line) {
    const double x = line->x();
    // With reduced motion the line keeps still; the message above says what went wrong.
    const double reach = ReducedMotion::on() ? 0.0 : REACH;
    QAbstractAnimation* shake = Tween::sequence(
        {Tween::step(line, "x", x, x + reach, STEP), Tween::step(line, "x", x + reach, x - reach, STEP)});
    shake->setParent(line);
    shake->start(QAbstractAnimation::DeleteWhenStopped);
    return shake;
}

}  // namespace glimdrop
