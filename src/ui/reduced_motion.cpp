/*
 * Holds one process-wide flag in memory and mirrors changes to the attached settings.
 */
#include "ui/reduced_motion.h"

#include <QSettings>

namespace glimdrop {

namespace {

bool reduced_now = false;
QSettings* attached = nullptr;

}  // namespace

bool ReducedMotion::on() { return reduced_now; }

void ReducedMotion::attach(QSettings* settings) {
    // The pointer is not owned. Attaching null leaves the current flag as it is.
    attached = settings;
    if (settings) reduced_now = settings->value(KEY, false).toBool();
}

void ReducedMotion::set(bool reduced) {
    reduced_now = reduced;
    if (attached) {
        attached->setValue(KEY, reduced);
        // Writes the change out at once.
        attached->sync();
    }
}

}  // namespace glimdrop
