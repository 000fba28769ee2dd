#pragma once

#include "ui/button.h"

namespace glimdrop {

// An on/off switch captioned "ON" or "OFF"; the caption follows every flip at once.
class ToggleSwitch : public Button {
    Q_OBJECT
public:
    explicit ToggleSwitch(bool on, QGraphicsItem* parent = nullptr);

    bool is_on() const { return on_; }
    void set_on(bool on);

signals:
    void toggled(bool on);

protected:
    void on_clicked() override;

private:
    static Looks looks_for(bool on);
    bool on_;
};

}  // namespace glimdrop
