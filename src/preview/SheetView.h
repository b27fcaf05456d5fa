#pragma once

#include <QWidget>

namespace Quorvandel {

class PaginatedSheets;

// One sheet on screen: rendered anew from the pagination at every paint, stretched over the
// widget. White where there is no sheet to show.
class SheetView : public QWidget {
    Q_OBJECT

public:
    explicit SheetView(QWidget* parent = nullptr);

    void showSheet(const PaginatedSheets* sheets, int sheet, bool numbered);
    int sheet() const { return m_sheet; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PaginatedSheets* m_sheets = nullptr;
    int m_sheet = 1;
    bool m_numbered = false;
};

} // namespace Quorvandel
