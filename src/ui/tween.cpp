/*
 * Builds Qt animations from durations in seconds and leaves them unstarted, so the caller composes
 * them, starts the outermost one and sees to its lifetime.
 */
#include "ui/tween.h"

#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <cmath>

namespace glimdrop {

// Rounds to the nearest millisecond: 0.0126 s gives 13, where a plain cast would give 12.
int Tween::msec(double seconds) { return int(std::lround(seconds * 1000.0)); }

QPropertyAnimation* Tween::step(QObject* target, const char* property, const QVariant& from, const QVariant& to,
                                double seconds, QEasingCurve::Type easing) {
    auto* animation = new QPropertyAnimation(target, property);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(msec(seconds));
    animation->setEasingCurve(easing);
    return animation;
}

QPauseAnimation* Tween::hold(double seconds) { return new QPauseAnimation(msec(seconds)); }

QAnimationGroup* Tween::sequence(std::initializer_list<QAbstractAnimation*> steps) {
    auto* group = new QSequentialAnimationGroup;
    // The group takes ownership of each step added, so deleting the group deletes its steps, and a
    // step belongs in one group only.
    for (QAbstractAnimation* s : steps) group->addAnimation(s);
    return group;
}

QAnimationGroup* Tween::together(std::initializer_list<QAbstractAnimation*> steps) {
    auto* group = new QParallelAnimationGroup;
    for (QAbstractAnimation* s : steps) group->addAnimation(s);
    return group;
}

}  // namespace glimdrop
