#pragma once

#include <functional>
#include <vector>

#include "ui/ui_item.h"

namespace glimdrop {

class Button;
class ScreenKit;

// A plain card over a dimmed screen, with a title, a text and a column of buttons; it keeps the
// pointer from the controls beneath it. The game uses it for the screens and overlays that have
// no finished look yet (home, the tutorial, the pause menu, the ends of runs).
class NoticeOverlay : public UiItem {
    Q_OBJECT
public:
    struct Choice {
        QString caption;
        std::function<void()> action;
        bool warm = false;  // the warm look of a button that starts play
    };

    NoticeOverlay(const ScreenKit& kit, QGraphicsItem* screen, int layer, const QString& title, const QString& text,
                  const std::vector<Choice>& choices);

    const std::vector<Button*>& buttons() const { return buttons_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    std::vector<Button*> buttons_;
};

}  // namespace glimdrop
