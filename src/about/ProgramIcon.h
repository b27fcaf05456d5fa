#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace Quorvandel {

// The program's picture: an examination ticket, a card with a blue heading band, question lines
// and a green tick, drawn at any size so that it stays sharp on every screen.
QImage programImage(int size);
QPixmap programPicture(int size);
// The same at the sizes window managers and task bars ask for.
QIcon programIcon();

} // namespace Quorvandel
