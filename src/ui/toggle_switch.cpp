/*
 * A click flips the state through set_on(), which updates caption and looks before it emits
 * toggled(), so code and clicks signal alike.
 */
#include "ui/toggle_switch.h"

#include "ui/palette.h"

namespace glimdrop {

ToggleSwitch::ToggleSwitch(bool on, QGraphicsItem* parent) : Button(on ? "ON" : "OFF", looks_for(on), parent), on_(on) {
    set_min_size({106, 66});
}

Button::Looks ToggleSwitch::looks_for(bool on) {
    StyleBox box;
    box.radius = 33;
    if (on) {
        box.fill = QColor(0x1f, 0x7a, 0x56);
        box.with_border(3, Palette::MINT);
    } else {
        box.fill = QColor(0x26, 0x39, 0x55);
        box.with_border(3, QColor(0x50, 0x69, 0x93));
    }
    return Looks{box, std::nullopt, std::nullopt, std::nullopt};
}

void ToggleSwitch::set_on(bool on) {
    // Setting the current state emits nothing, so a toggled() handler can write the same value
    // back without recursing.
    if (on == on_) return;
    on_ = on;
    set_caption(on ? "ON" : "OFF");
    set_looks(looks_for(on));
    emit toggled(on);
}

void ToggleSwitch::on_clicked() { set_on(!on_); }

}  // namespace glimdrop
