#pragma once

#include <QApplication>

namespace Quorvandel {

// A cursor for the length of a scope (the hourglass by default); the previous one comes back
// also when a command ends by an error.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape = Qt::WaitCursor) {
        QApplication::setOverrideCursor(shape);
    }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

} // namespace Quorvandel
