#pragma once

#include <QAnimationGroup>
#include <QEasingCurve>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QVariant>

namespace glimdrop {

// Shorthands for the effects' property animations. Every step names both its start and its
// end value, so that an effect can be posed at any moment of its run (screenshots, tests)
// without having played the steps before it.
class Tween {
public:
    static QPropertyAnimation* step(QObject* target, const char* property, const QVariant& from, const QVariant& to,
                                    double seconds, QEasingCurve::Type easing = QEasingCurve::Linear);
    static QPauseAnimation* hold(double seconds);
    // Steps one after another / together (a group ends with its longest step).
    static QAnimationGroup* sequence(std::initializer_list<QAbstractAnimation*> steps);
    static QAnimationGroup* together(std::initializer_list<QAbstractAnimation*> steps);
    static int msec(double seconds);
};

}  // namespace glimdrop
