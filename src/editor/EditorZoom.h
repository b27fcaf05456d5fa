#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTextDocument>

class QAction;
class QTextEdit;

namespace Quorvandel {

// Larger or smaller text in an editor, for the reader's eyes only: the document is not changed
// (it is saved, printed and drawn from as before). Ctrl+wheel and Ctrl+plus / Ctrl+minus zoom,
// Ctrl+0 returns to the normal size.
//
// The editor's document is laid out for a device whose resolution is the screen's times the zoom:
// everything measured in points (fonts, indents, spacing, pictures) grows with it, and the lines
// wrap at the editor's width as before.
class EditorZoom : public QObject {
    Q_OBJECT

public:
    explicit EditorZoom(QTextEdit* editor);
    ~EditorZoom() override;

    int percent() const;
    // The nearest of the zoom's steps to `percent`.
    void setPercent(int percent);
    void zoomIn() { zoomBy(1); }
    void zoomOut() { zoomBy(-1); }
    void reset();

    // The editor's own commands (their shortcuts act while it has the focus).
    QAction* zoomInAction;
    QAction* zoomOutAction;
    QAction* resetAction;

Q_SIGNALS:
    void zoomed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomBy(int steps);
    void apply();

    QTextEdit* m_editor;
    int m_step;
    QImage m_device;
    // The document laid out for m_device: it may outlive the editor.
    QPointer<QTextDocument> m_zoomed;
};

} // namespace Quorvandel
