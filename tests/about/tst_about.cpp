/*
 * Drives the scrolling caption by hand, one scrollStep() per tick, and compares the texts it
 * emits, then looks for the same motion in the About box's title. A new caption stands at position
 * 1, and a tick shows the text from the current position before moving on. So the first tick shows
 * the whole text and the second is the first to look shifted.
 */
#include "about/AboutBox.h"
#include "about/ScrollingCaption.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Quorvandel;

namespace {

// The texts a caption shows over `ticks` ticks.
QStringList ticks(ScrollingCaption& caption, int count) {
    QStringList shown;
    QObject::connect(&caption, &ScrollingCaption::shown, &caption,
                     [&shown](const QString& text) { shown << text; });
    for (int i = 0; i < count; ++i)
        caption.scrollStep();
    // The lambda writes to a local list, so it has to go before the function returns, or a later
    // tick would write to a dead object. A QSignalSpy is another receiver and is not touched.
    QObject::disconnect(&caption, &ScrollingCaption::shown, &caption, nullptr);
    return shown;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scrollsBothWays_data() {
        QTest::addColumn<ScrollingCaption::Direction>("direction");
        QTest::addColumn<QStringList>("shown");
        // Text and gap turn as one ring of three characters. Left moves the first character to the
        // back, right the last one to the front; the fourth tick is at the start again, so the
        // position wraps.
        QTest::newRow("left") << ScrollingCaption::Direction::Left
                              << QStringList{"ab_", "b_a", "_ab", "ab_"};
        QTest::newRow("right") << ScrollingCaption::Direction::Right
                               << QStringList{"ab_", "_ab", "b_a", "ab_"};
    }
    void scrollsBothWays() {
        QFETCH(ScrollingCaption::Direction, direction);
        QFETCH(QStringList, shown);
        ScrollingCaption caption(QStringLiteral("ab"));
        caption.setSpace(QStringLiteral("_"));
        caption.setDirection(direction);
        QCOMPARE(ticks(caption, 4), shown);
    }

    void emptyCaptionScrollsTheGap() {
        ScrollingCaption caption{QString()};
        // Without setSpace() the gap is five spaces, and turning them gives the same text each
        // time.
        QCOMPARE(ticks(caption, 2), (QStringList{"     ", "     "}));
    }

    void stoppedCaptionShowsTheWholeText() {
        ScrollingCaption caption(QStringLiteral("abc"));
        QVERIFY(caption.isScrolling());
        ticks(caption, 2);
        QSignalSpy shown(&caption, &ScrollingCaption::shown);
        caption.setEnabled(false);
        QCOMPARE(shown.takeFirst().at(0).toString(), QStringLiteral("abc"));
        QVERIFY(!caption.isScrolling());
        // The two ticks had moved the position to 3; disabling puts it back to 1, where the whole
        // text begins.
        QCOMPARE(caption.scrollPosition(), 1);
        caption.setEnabled(true);
        caption.setInterval(0);
        // An interval of 0 halts an enabled caption, and a positive one starts it again without
        // another setEnabled().
        QVERIFY(!caption.isScrolling());
        caption.setInterval(200);
        QVERIFY(caption.isScrolling());
    }

    void sameCaptionKeepsThePosition() {
        ScrollingCaption caption(QStringLiteral("abc"));
        ticks(caption, 2);
        QCOMPARE(caption.scrollPosition(), 3);
        caption.setCaption(QStringLiteral("abc"));
        QCOMPARE(caption.scrollPosition(), 3);
        QSignalSpy shown(&caption, &ScrollingCaption::shown);
        caption.setCaption(QStringLiteral("xyz"));
        QCOMPARE(caption.scrollPosition(), 1);
        QCOMPARE(shown.takeFirst().at(0).toString(), QStringLiteral("xyz"));
    }

    void mainWindowCaptionAlsoTitlesTheApplication() {
        ScrollingCaption caption(QStringLiteral("ab"));
        caption.setMainWindow(true);
        QSignalSpy title(&caption, &ScrollingCaption::applicationTitleShown);
        caption.scrollStep();
        QCOMPARE(title.takeFirst().at(0).toString(), QStringLiteral("ab     "));
    }

    // The box's title starts with the whole text and scrolls left; the links turn blue under
    // the mouse and keep the hand cursor to themselves.
    void aboutBoxScrollsItsTitle() {
        AboutBox box;
        QCOMPARE(box.windowTitle(), AboutBox::scrollingText());
        // Two steps give a shift of one character: the first shows the whole text with the gap,
        // the second puts its first character behind the gap.
        box.scrollingCaption().scrollStep();
        box.scrollingCaption().scrollStep();
        QCOMPARE(box.windowTitle(), AboutBox::scrollingText().mid(1) + QStringLiteral("     ") +
                                        AboutBox::scrollingText().left(1));
        QLabel* mail = box.mailLink();
        QVERIFY(mail->text().contains(u'@'));
        QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
        QEvent enter(QEvent::Enter);
        // sendEvent() delivers the event before it returns, so the colour can be compared at once,
        // with no real pointer needed.
        QApplication::sendEvent(mail, &enter);
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(mail, &leave);
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
