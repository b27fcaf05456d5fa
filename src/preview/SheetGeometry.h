#pragma once

#include "preview/PrintSettings.h"

#include <QRect>
#include <QSize>

namespace Quorvandel {

// The printable area of a page in device pixels at its resolution, in the orientation printed.
struct PageArea {
    QSize size;
    int dpiX = 0;
    int dpiY = 0;

    // What the preview and the PDF output use when no printer is installed: A4 at 600 dots per
    // inch, the whole paper printable.
    static PageArea a4(bool landscape);

    bool isValid() const { return size.width() > 0 && size.height() > 0 && dpiX > 0 && dpiY > 0; }
    // Height over width in portrait, whatever the orientation now.
    double portraitAspect() const;
    bool operator==(const PageArea&) const = default;
};

// How a sheet is cut into page slots: the columns are equal vertical strips of the printable area,
// the left and right margins applied inside every strip, the top and bottom ones to all alike.
class SheetGeometry {
public:
    static constexpr int kMaxColumns = 5;
    // Picture units per inch of a recorded sheet.
    static constexpr int kPictureUnitsPerInch = 100;

    // The settings are taken within their range: 1 to 5 columns, margins of 0 to 1000 mm.
    SheetGeometry(const PageArea& page, const PrintSettings& settings);

    // Device pixels per millimetre, to the nearest integer.
    static int pixelsPerMillimetre(int dpi);

    const PageArea& page() const { return m_page; }
    int columns() const { return m_columns; }
    // Slot k (0-based) in device pixels; empty when the margins leave no room.
    QRect slotRect(int k) const;
    // The narrowest slot's width and the slots' height: what a page of text is laid out into.
    QSize textArea() const;
    bool hasRoom() const;
    // The sheet in picture units (1/100 inch of paper): the printable area.
    QSize pictureSize() const;
    // Where the sheet number's top-left corner stands, in picture units.
    QPoint sheetNumberPosition() const;

private:
    PageArea m_page;
    int m_columns;
    int m_left, m_top, m_right, m_bottom; // device pixels
};

// The size of a sheet on screen: `scale` is the side that is horizontal in portrait.
QSize sheetSizeOnScreen(int scale, double portraitAspect, bool landscape);

} // namespace Quorvandel
