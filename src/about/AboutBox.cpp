/*
 * Builds a modal-style box from a lime panel and an OK button, and keeps its title moving. The
 * constructor creates a ScrollingCaption whose shown signal feeds the window title, then fills the
 * panel with labels. The two labels made by link() act as links without being buttons: the dialog
 * installs itself as their event filter, and eventFilter() recolours them and opens the address.
 * That filter recognises them by comparing against m_mail and m_web.
 */
#include "about/AboutBox.h"

#include "about/ProgramIcon.h"
#include "about/ScrollingCaption.h"
#include "platform/WebAddresses.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Quorvandel {

namespace {

// Works on a copy of the label's palette and changes only WindowText, the role QLabel draws its
// text with, so the label's other colours stay as they were.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

QString AboutBox::scrollingText() {
    return QStringLiteral("Зорвик поможет Вам быстро составить нужное количество билетов из ваших "
                          "вопросов, оформить и напечатать их.");
}

// CustomizeWindowHint drops the default title bar buttons, and no close button is asked for, so
// the box is left by OK or Escape.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint)
    , m_caption(new ScrollingCaption(windowTitle(), this)) {
    setObjectName(QStringLiteral("aboutBox"));
    // Connected before setCaption(), which emits shown at once; the other way round the title
    // would stay empty until the first tick.
    connect(m_caption, &ScrollingCaption::shown, this, &QWidget::setWindowTitle);
    m_caption->setCaption(scrollingText());

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("aboutPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    // A child widget does not paint its own background by default, so without this the lime set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette lime = panel->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    // The labels inherit this, so their text stays black on lime even under a dark desktop theme.
    lime.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(lime);

    auto* picture = new QLabel(panel);
    picture->setPixmap(programPicture(64));
    auto* name = new QLabel(QStringLiteral("Quorvandel"), panel);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    nameFont.setBold(true);
    name->setFont(nameFont);
    m_mail = link(WebAddresses::mail(), true);
    auto* version =
        new QLabel(QStringLiteral("Версия %1").arg(QStringLiteral(QUORVANDEL_VERSION)), panel);
    m_web = link(WebAddresses::site(), false);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(m_mail, 1, 1);
    grid->addWidget(version, 2, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(m_web, 3, 0, 1, 2, Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    // Keeps the dialog at its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A link is black, blue under the mouse, shows the hand over itself and opens its address.
QLabel* AboutBox::link(const QString& text, bool bold) {
    auto* label = new QLabel(text, this);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    // The events arrive in eventFilter() of this dialog, which spares a QLabel subclass.
    label->installEventFilter(this);
    setTextColor(label, Qt::black);
    return label;
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (label == m_mail || label == m_web)) {
        switch (event->type()) {
        case QEvent::Enter:
            setTextColor(label, Qt::blue);
            break;
        case QEvent::Leave:
            setTextColor(label, Qt::black);
            break;
        // The release of whichever mouse button opens the address and is consumed here; Enter and
        // Leave only recolour and go on to the label.
        case QEvent::MouseButtonRelease:
            QDesktopServices::openUrl(label == m_mail
                                          ? QUrl(QStringLiteral("mailto:") + WebAddresses::mail())
                                          : QUrl(WebAddresses::site()));
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Quorvandel
