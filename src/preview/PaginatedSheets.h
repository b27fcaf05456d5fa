#pragma once

#include "preview/SheetGeometry.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QPainter;
class QTextBlock;
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

// A document cut into printed sheets. A copy of the document (or of the selected part) is laid
// out once at the slots' width, at the page's own resolution.
//
// In a document with page marks every page (the text up to and with its mark and the empty
// paragraph after it) stands in a slot of its own: a page that is taller than its slot, or holds
// a word wider than the slot, is laid out on its own at a smaller scale, as a whole, the largest
// at which it fits (found when its sheet is first drawn); a page that does not fit even at half
// its size goes on, at half its size, in the slots after it ("cut"). The mark and its empty line
// never count against the room and never open a slot of their own.
//
// A text without page marks runs through the slots line by line: a slot takes lines while they
// fit, and always at least one, which is clipped when it cannot fit. It is laid out smaller only
// when a word is wider than a slot.
//
// Sheets are rendered from these layouts, at the page's resolution, in units of 1/100 inch of
// paper stretched over the page or the screen.
class PaginatedSheets {
public:
    // A part of the document: [from, to) in its positions.
    struct Range {
        int from = 0;
        int to = 0;
    };

    // No page is laid out smaller than this, in percent of its size.
    static constexpr int kSmallestPercent = 50;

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

    // The sheets (1-based, rising) that hold a page laid out smaller to fit its slot, and those
    // that hold part of a page too large for one slot even at the smallest scale.
    QList<int> shrunkSheets() const;
    QList<int> cutSheets() const;
    // The size at which slot k of sheet s is drawn, in percent (100 for a slot without text).
    int slotPercent(int sheet, int k) const;

    // Draws sheet `sheet` (1-based) stretched over `target`; a sheet outside 1 … sheetCount() has
    // blank slots. The sheet number stands 0.3 inch from the printable area's right and bottom
    // edges. Screen and printer alike are drawn from the layouts, never from a recorded picture:
    // replayed at a printer's resolution, a picture resolves its fonts again and its text comes
    // out several times too large (or not at all on screen).
    void drawSheet(QPainter& painter, int sheet, bool numbered, const QRectF& target) const;

private:
    enum class Fit {
        Whole,  // at its size, in the copy's own layout
        Shrunk, // smaller, in one slot
        Cut     // at the smallest scale, over several slots or with words broken
    };
    struct Page {
        int firstBlock = 0; // the copy's blocks [firstBlock, endBlock)
        int contentEnd = 0; // the first block of its mark and the mark's empty line
        int endBlock = 0;
        qreal height = 0;        // the content's height at its size
        int widestPercent = 100; // the largest scale at which every word fits its line
        Fit fit = Fit::Whole;
        int percent = 0; // the scale it is drawn at; 0 until its sheet is first drawn
        std::unique_ptr<QTextDocument> document; // its own layout, at width × 100 / percent
        qreal top = 0;                           // its lines' extent in that layout
        qreal bottom = 0;
    };
    struct Slot {
        int start = 0;    // position in the copy
        int page = -1;    // the page laid out on its own that it shows; -1: the copy's layout
        qreal top = 0;    // its first line's top, in the layout that draws it
        qreal bottom = 0; // its last line's bottom
    };

    void layOut(const QString& markLine);
    void layOutPages(const QString& markLine);
    void layOutFlow(const QString& markLine);
    void placePage(int index);
    // Slots for the lines of `document`, each at most `height` high; `offset` is the copy's
    // position of the document's start.
    void cutIntoSlots(const QTextDocument& document, int page, int offset, qreal height,
                      const QString& markLine);
    std::unique_ptr<QTextDocument> pageDocument(const Page& page) const;
    void setWidth(QTextDocument& document, int percent) const;
    // Lays a shrunk page out at the largest scale at which it fits its slot.
    void resolve(Page& page) const;
    QList<int> sheetsWith(Fit fit) const;
    // Slot k of sheet s in m_slots; -1 for none.
    qsizetype slotIndex(int sheet, int k) const;
    void dropTrailingBlankSlots();
    QFont numberFont() const;

    SheetGeometry m_geometry;
    std::unique_ptr<QTextDocument> m_copy;
    mutable QImage m_resolution; // stands for the page's resolution to the layouts
    QFont m_baseFont;
    int m_offset = 0;        // the copy's position 0 in the document
    int m_end = 0;           // the copy's last position
    bool m_repeated = false; // the one slot stands in every slot of the sheet
    int m_copyPercent = 100; // the scale of the copy's own layout
    mutable std::vector<Page> m_pages;
    QList<Slot> m_slots;
};

} // namespace Quorvandel
