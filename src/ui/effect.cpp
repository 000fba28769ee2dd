/*
 * Parents an animation to its graphics item and discards the item when the animation finishes.
 */
#include "ui/effect.h"

#include <QAbstractAnimation>
#include <QGraphicsObject>

namespace glimdrop {

void Effect::attach(QGraphicsObject* item, QAbstractAnimation* animation, std::function<void()> on_end) {
    animation->setParent(item);
    QObject::connect(animation, &QAbstractAnimation::finished, item, [item, on_end = std::move(on_end)] {
        if (on_end) on_end();
        // deleteLater waits for the event loop, so hiding takes the item off the scene's picture
        // at once.
        item->hide();
        item->deleteLater();
    });
}

}  // namespace glimdrop
