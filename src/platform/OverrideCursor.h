#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace Quorvandel {

// A cursor for the length of a scope (the hourglass by default); the previous one comes back
// also when a command ends by an error.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape = Qt::WaitCursor) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

} // namespace Quorvandel
