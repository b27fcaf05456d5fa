#pragma once

#include "preview/SheetGeometry.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QPainter;
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

// A document cut into printed sheets. A copy of the document (or of the selected part) is laid
// out once at the slots' width, at the page's own resolution, and its laid-out lines are walked
// once: a slot takes lines while they fit, and always at least one, which is clipped when it
// cannot fit. A slot also ends after a paragraph that holds the page-mark line and the empty
// paragraph after it; those two stay with the text before them even when they overflow, so a
// page mark never opens a slot of its own. Sheets are rendered from that one layout, at the page's
// resolution, in units of 1/100 inch of paper stretched over the page or the screen.
class PaginatedSheets {
public:
    // A part of the document: [from, to) in its positions.
    struct Range {
        int from = 0;
        int to = 0;
    };

    // The whole document.
    PaginatedSheets(const QTextDocument& document, const SheetGeometry& geometry,
                    const QString& markLine);
    // The selected part only, its positions staying the document's. A part that fits one slot
    // stands in every slot of its one sheet; a longer one is paginated as a document of its own.
    PaginatedSheets(const QTextDocument& document, const SheetGeometry& geometry,
                    const QString& markLine, Range selection);
    ~PaginatedSheets();

    const SheetGeometry& geometry() const { return m_geometry; }
    int sheetCount() const;
    int slotCount() const { return int(m_slots.size()); }
    // Where slot k (0-based) of sheet s (1-based) begins, in the document's positions; the end
    // of the text for a slot that received none.
    int slotStart(int sheet, int k) const;
    // The position past the paginated text.
    int endPosition() const { return m_offset + m_end; }

    // Draws sheet `sheet` (1-based) stretched over `target`; a sheet outside 1 … sheetCount() has
    // blank slots. The sheet number stands 0.3 inch from the printable area's right and bottom
    // edges. Screen and printer alike are drawn from the one layout, never from a recorded
    // picture: replayed at a printer's resolution, a picture resolves its fonts again and its
    // text comes out several times too large (or not at all on screen).
    void drawSheet(QPainter& painter, int sheet, bool numbered, const QRectF& target) const;

private:
    struct Slot {
        int start;    // position in the laid-out copy
        qreal top;    // its first line's top
        qreal bottom; // its last line's bottom
    };

    void layOut(const QString& markLine);
    // Slot k of sheet s in m_slots; -1 for none.
    qsizetype slotIndex(int sheet, int k) const;
    void dropTrailingBlankSlots();
    QFont numberFont() const;

    SheetGeometry m_geometry;
    std::unique_ptr<QTextDocument> m_copy;
    QImage m_resolution; // stands for the page's resolution to the layout
    QFont m_baseFont;
    int m_offset = 0;        // the copy's position 0 in the document
    int m_end = 0;           // the copy's last position
    bool m_repeated = false; // the one slot stands in every slot of the sheet
    QList<Slot> m_slots;
};

} // namespace Quorvandel
