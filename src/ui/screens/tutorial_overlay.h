#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>

#include "ui/screens/run_overlay.h"

namespace glimdrop {

class Button;
class Panel;

// The first-run tutorial over the game screen: one page card at a time (its count, icon, title
// and text) with NEXT, or START RUN on the last page. The button calls `advance`; the
// controller then shows the next page here or closes the tutorial.
class TutorialOverlay : public RunOverlay {
    Q_OBJECT
public:
    static constexpr int LAYER = 55;

    TutorialOverlay(const ScreenKit& kit, QGraphicsItem* screen, std::function<void()> advance);

    // Discards the page on show and lays page `step` (0 to 2).
    void show_page(int64_t step);

    QPointer<Panel> card;
    QPointer<Button> next_button;

private:
    const ScreenKit& kit_;
    std::function<void()> advance_;
};

}  // namespace glimdrop
