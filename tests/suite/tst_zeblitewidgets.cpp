/*
 * Shows the KLite widgets in real windows and checks them through grabbed pixels, geometry,
 * signals and style queries. Input comes in three ways: synthetic QTest mouse and key events,
 * Enter and Leave events sent directly, and moves of the real pointer for hover states, whose
 * effects arrive later and are waited for with QTRY macros. Child widgets on the stack are
 * declared after their parents, so they are destroyed first and the parent does not delete them
 * again. The test object is itself an event filter that pops up the tooltip under test.
 */
#include "kdrawhelper.h"
#include "klitebutton.h"
#include "kliteclickablelabel.h"
#include "klitecontentdlg.h"
#include "klitemenu.h"
#include "kliteprogressring.h"
#include "klitescrollbar.h"
#include "klitesplittingbutton.h"
#include "klitestyle.h"
#include "klitetooltip.h"
#include "rectcut.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTreeView>
#include <QtTest>

// The widgets' looks and behaviour on a real X server.
class TestZebliteWidgets : public QObject
{
    Q_OBJECT

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void buttonLooks();
    void buttonPressedState();
    void splittingButton();
    void toolTipPopup_data();
    void toolTipPopup();
    void buttonIconModes();
    void clickableLabel();
    void cutRectTop_data();
    void cutRectTop();
    void progressRingAnimates();
    void overlayScrollBar_data();
    void overlayScrollBar();
    void menuStyle();
    void styleNotTakenOver();
    void contentDialogResults_data();
    void contentDialogResults();

private:
    static QIcon blueIcon();
    static bool isBlue(const QImage &image, const QPoint &p);
    static bool hasDarkPixelRightOf(const QImage &image, int x);
    // A function button as the pane builds it.
    static void giveFunctionLook(KLiteButton &button);
    // A square pixmap of one colour.
    static QPixmap filled(const QColor &color, int side);
    static QColor centreColor(QWidget &widget);
    // Moves the real pointer; the X server sends the enter and leave events.
    static void pointAt(QWidget &widget, const QPoint &pos);

    // Not owned. Points to a tooltip on the stack of toolTipPopup() while that test runs;
    // eventFilter() does nothing special when it is null.
    KLiteToolTip *hoverTip = nullptr;
};

QIcon TestZebliteWidgets::blueIcon()
{
    return KDrawHelper::loadIcon("testicon"); // a blue square with a 2 px clear border
}

bool TestZebliteWidgets::isBlue(const QImage &image, const QPoint &p)
{
    const QColor c = image.pixelColor(p);
    // The limit on red is what keeps out white and light grey, which have a high blue value as
    // well.
    return c.blue() > 200 && c.red() < 80;
}

bool TestZebliteWidgets::hasDarkPixelRightOf(const QImage &image, int x)
{
    for (int px = x; px < image.width(); ++px) {
        for (int py = 0; py < image.height(); ++py) {
            // A pixel with blue above 200 has a lightness of at least 100, so the icon that
            // isBlue() accepts is not mistaken for dark text.
            if (image.pixelColor(px, py).lightness() < 100)
                return true;
        }
    }
    return false;
}

void TestZebliteWidgets::giveFunctionLook(KLiteButton &button)
{
    // At 96 DPI the height is 24, while the 16 pixel icon with margins of 5 on both sides asks for
    // 26; buttonLooks() checks that the icon still lands in the middle.
    button.setFixedHeight(KLiteStyle::dpiScaledInt(24.0));
    button.setMinimumWidth(KLiteStyle::dpiScaledInt(24.0));
    button.setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    button.setContentsMargins(KLiteStyle::dpiScaledMargins(5, 5, 5, 5));
}

QPixmap TestZebliteWidgets::filled(const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

QColor TestZebliteWidgets::centreColor(QWidget &widget)
{
    // grab() renders the widget with its current state, so hover and pressed looks are captured
    // without reading the screen.
    return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
}

void TestZebliteWidgets::pointAt(QWidget &widget, const QPoint &pos)
{
    // setPos() merely asks for the move, and enter and leave events follow through the event loop,
    // so callers have to wait before they check a hover state.
    QCursor::setPos(widget.mapToGlobal(pos));
}

// Normal look: icon at the start, then the text; compact look (no text): the icon
// alone in the middle of a 24 x 24 button.
void TestZebliteWidgets::buttonLooks()
{
    QWidget window;
    KLiteButton button(blueIcon(), "Extract all", &window, KLiteButton::CustomSize);
    giveFunctionLook(button);
    const QSize normalHint = button.sizeHint();
    button.resize(normalHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage image = button.grab().toImage();
    const QMargins m = button.contentsMargins();
    const int iconSide = button.iconSize().width();
    // At 96 DPI this is x = 5 + 8 = 13, the middle of the icon.
    QVERIFY(isBlue(image, QPoint(m.left() + iconSide / 2, button.height() / 2)));
    // The search starts one pixel past the icon, at 5 + 16 + 1 = 22, so what it finds there is the
    // text.
    QVERIFY(hasDarkPixelRightOf(image, m.left() + iconSide + 1));
    // Compares with the first word alone, which gives a lower bound that does not depend on the
    // exact gap between icon and text.
    QVERIFY(normalHint.width()
            > iconSide + m.left() + m.right() + button.fontMetrics().horizontalAdvance("Extract"));

    button.setText("");
    // Without text the gap between icon and text must go as well: 16 + 5 + 5 = 26 at 96 DPI.
    QCOMPARE(button.sizeHint().width(), iconSide + m.left() + m.right());
    button.setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    image = button.grab().toImage();
    QVERIFY(isBlue(image, QPoint(button.width() / 2, button.height() / 2)));
    // Scans the whole button, so a leftover of the old text on either side of the icon would be
    // found.
    QVERIFY(!hasDarkPixelRightOf(image, 0));
}

void TestZebliteWidgets::buttonPressedState()
{
    QWidget window;
    KLiteButton button("Share", &window, KLiteButton::NormalSize);
    button.resize(button.sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Close to the left edge, where the background is seen and not the centred text.
    const QPoint spot(3, button.height() / 2);
    const QColor idle = button.grab().toImage().pixelColor(spot);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, spot);
    QVERIFY(button.isDown());
    // Grabbed between press and release, since the pressed look lasts just that long.
    QVERIFY(button.grab().toImage().pixelColor(spot) != idle);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, spot);
    QCOMPARE(clicked.count(), 1);
}

// The arrow part opens the menu and is no click; the rest is an ordinary click.
void TestZebliteWidgets::splittingButton()
{
    QWidget window;
    KLiteSplittingButton button(blueIcon(), "Summarise", &window, KLiteButton::CustomSize);
    // Measured before an arrow is set, as the base for the width check below.
    const int plainWidth = button.sizeHint().width();
    button.setArrowType(Qt::DownArrow);
    button.setArrowSpacing(KLiteStyle::dpiScaledInt(8.0));
    // The growth must exceed the spacing alone, so there is room for the arrow itself too.
    QVERIFY(button.sizeHint().width() > plainWidth + KLiteStyle::dpiScaledInt(8.0));
    KLiteMenu menu(&button, KLiteMenu::DropShadow);
    menu.addAction("Translate");
    button.setMenu(&menu);
    button.resize(button.sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy aboutToShow(&menu, &QMenu::aboutToShow);
    // Three pixels from the left edge is far from the arrow part, so this must count as a click
    // and leave the menu closed.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, button.height() / 2));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!menu.isVisible());
    // A press without a release is enough to open the menu. The menu has to open without blocking,
    // or this call would not return before the menu was closed.
    QTest::mousePress(&button, Qt::LeftButton, {}, button.arrowRect().center());
    QCOMPARE(aboutToShow.count(), 1);
    QVERIFY(menu.isVisible());
    QCOMPARE(clicked.count(), 1);
    // Closes the popup before the menu and its button are destroyed.
    menu.hide();
}

void TestZebliteWidgets::toolTipPopup_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("anchorAtBottom");
    QTest::addColumn<bool>("expectBelow");
    QTest::newRow("below") << int(KLitePopupWidget::PopupBottom) << false << true;
    QTest::newRow("above") << int(KLitePopupWidget::PopupTop) << false << false;
    // Asks for a popup below, but the anchor sits at the lower edge of the screen, so it is
    // expected above.
    QTest::newRow("below, flipped at the screen's edge")
        << int(KLitePopupWidget::PopupBottom) << true << false;
}

// The pane pops a compact button's tooltip up on Enter and hides it on Leave.
void TestZebliteWidgets::toolTipPopup()
{
    QFETCH(int, direction);
    QFETCH(bool, anchorAtBottom);
    QFETCH(bool, expectBelow);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    KLiteButton anchor(blueIcon(), "", &window, KLiteButton::CustomSize);
    anchor.setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    window.resize(anchor.size());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // In the flipped case the window ends at the lower end of the available area, which leaves no
    // room for a tooltip below.
    window.move(anchorAtBottom ? QPoint(200, screen.bottom() - window.height()) : QPoint(200, 200));
    KLiteToolTip tip(&anchor);
    tip.setPopupDirection(KLitePopupWidget::PopupDirection(direction), true, 0, 0);
    tip.setDefaultText("Extract selected");
    anchor.installEventFilter(this);
    // Set before the window is shown, because a real pointer over the button could send an Enter
    // event as soon as it appears.
    hoverTip = &tip;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QEvent enter(QEvent::Enter);
    // Sent directly, so the result does not depend on where the real pointer is; the filter on the
    // anchor receives the event first.
    QApplication::sendEvent(&anchor, &enter);
    QTRY_VERIFY(tip.isVisible());
    QCOMPARE(tip.text(), QString("Extract selected"));
    QVERIFY(tip.width() > tip.fontMetrics().horizontalAdvance("Extract selected"));
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    // One pixel of difference is allowed because the centre of an even width is rounded. The wait
    // gives the window system time to place the popup.
    QTRY_VERIFY(qAbs(tip.geometry().center().x() - anchorRect.center().x()) <= 1);
    if (expectBelow)
        QVERIFY(tip.geometry().top() > anchorRect.bottom());
    else
        QVERIFY(tip.geometry().bottom() < anchorRect.top());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&anchor, &leave);
    // Hiding takes effect within the Leave event itself, so no wait is needed.
    QVERIFY(!tip.isVisible());
    // The tooltip is a local object and ends with this function, so the filter must no longer see
    // it.
    hoverTip = nullptr;
}

// Idle, hover and pressed pictures of an icon with its own Selected picture; a plain
// icon keeps its hover picture while pressed instead of a tinted copy.
void TestZebliteWidgets::buttonIconModes()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(120, 60);
    QIcon states;
    // Selected is the picture for pressed, Active for hover and Normal for idle, each in its own
    // colour, so that the grabbed pixel tells which one was drawn.
    states.addPixmap(filled(Qt::red, 24), QIcon::Selected, QIcon::Off);
    states.addPixmap(filled(Qt::green, 24), QIcon::Active, QIcon::Off);
    states.addPixmap(filled(Qt::blue, 24), QIcon::Normal, QIcon::Off);
    KLiteButton button(states, "", &window, KLiteButton::CustomSize);
    button.setGeometry(10, 10, 40, 40);
    // The 24 pixel icon is centred in the 40 pixel button and covers 8 to 31, so the centre pixel
    // at (20, 20) belongs to the icon.
    button.setIconSize(QSize(24, 24));
    window.move(1000, 300);
    // Parks the pointer inside the window but outside the button, which spans 10 to 49, before the
    // window appears. Otherwise the idle picture could turn out to be the hover one.
    pointAt(window, QPoint(100, 50));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(centreColor(button), QColor(Qt::blue));
    pointAt(button, QPoint(20, 20));
    QTRY_VERIFY(button.underMouse());
    QCOMPARE(centreColor(button), QColor(Qt::green));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(centreColor(button), QColor(Qt::red));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // The pointer is still over the button, so the release leads back to hover and not to idle.
    QCOMPARE(centreColor(button), QColor(Qt::green));

    QIcon plain;
    plain.addPixmap(filled(Qt::blue, 24), QIcon::Normal, QIcon::Off);
    button.setIcon(plain);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // For an icon with just a Normal picture, QIcon would derive a Selected one through the style;
    // the exact blue shows that this copy is not used.
    QCOMPARE(centreColor(button), QColor(Qt::blue));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));
}

// Each state's own colour, or the palette's where the state has none; a click is a
// left press and release on the label.
void TestZebliteWidgets::clickableLabel()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(200, 80);
    KLiteClickableLabel label("Login Now", &window);
    label.setGeometry(10, 10, 120, 30);
    QPalette pal = label.palette();
    // A colour that none of the three states uses, so falling back to the palette can be told
    // apart.
    pal.setColor(QPalette::WindowText, QColor("#123456"));
    label.setPalette(pal);
    label.setNormalColor(Qt::red);
    label.setHoverColor(Qt::green);
    label.setActiveColor(Qt::blue);
    QSignalSpy clicked(&label, &KLiteClickableLabel::labelClicked);
    window.move(1000, 300);
    // Outside the label, which covers 10 to 129 by 10 to 39, so that the test starts in the normal
    // state.
    pointAt(window, QPoint(180, 70));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label.textColor(), QColor(Qt::red));
    pointAt(label, QPoint(20, 15));
    QTRY_COMPARE(label.textColor(), QColor(Qt::green));
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(20, 15));
    QCOMPARE(label.textColor(), QColor(Qt::blue));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(20, 15));
    QCOMPARE(label.textColor(), QColor(Qt::green));
    QCOMPARE(clicked.count(), 1);

    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(20, 15));
    // (150, 60) is in the label's own coordinates and lies outside its 120 x 30 area, so this
    // release does not complete a click; neither does the right button.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 60));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(20, 15));
    QCOMPARE(clicked.count(), 1);

    // The pointer still rests on the label, so clearing the hover colour shows at once and gives
    // the palette's colour, not the normal red.
    label.setHoverColor(QColor());
    QCOMPARE(label.textColor(), QColor("#123456"));
    pointAt(window, QPoint(180, 70));
    QTRY_COMPARE(label.textColor(), QColor(Qt::red));
    label.setNormalColor(QColor());
    QCOMPARE(label.textColor(), QColor("#123456"));
}

void TestZebliteWidgets::cutRectTop_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<QRect>("rest");
    // The strip takes rows 0 to 3, and what remains starts at 4 with 60 - 4 = 56 rows.
    QTest::newRow("four rows") << QRect(15, 0, 170, 60) << 4 << QRect(15, 0, 170, 4)
                               << QRect(15, 4, 170, 56);
    QTest::newRow("none") << QRect(0, 10, 20, 20) << 0 << QRect(0, 10, 20, 0)
                          << QRect(0, 10, 20, 20);
    // The height is limited to the 20 rows there are: the strip is the whole rectangle, and the
    // rest is empty and starts at 10 + 20 = 30.
    QTest::newRow("taller than the rectangle")
        << QRect(0, 10, 20, 20) << 30 << QRect(0, 10, 20, 20) << QRect(0, 30, 20, 0);
    // A negative height counts as 0, so the remaining rectangle does not grow upwards.
    QTest::newRow("negative") << QRect(0, 10, 20, 20) << -3 << QRect(0, 10, 20, 0)
                              << QRect(0, 10, 20, 20);
}

void TestZebliteWidgets::cutRectTop()
{
    QFETCH(QRect, rect);
    QFETCH(int, height);
    QFETCH(QRect, strip);
    QFETCH(QRect, rest);
    // The call shortens rect in place, so it must come before the comparison with the rest.
    QCOMPARE(quirm::cutRectTop(rect, height), strip);
    QCOMPARE(rect, rest);
}

void TestZebliteWidgets::progressRingAnimates()
{
    QWidget window;
    // With true the ring starts by itself when it is shown and stops when it is hidden; with
    // false, as for the second ring, it waits for start().
    KLiteProgressRing ring(&window, true);
    ring.setBorderWidth(KLiteStyle::dpiScaledInt(4.0));
    ring.setRadius(KLiteStyle::dpiScaledInt(15.0));
    ring.setWaitingTailStyle(true);
    ring.resize(ring.sizeHint());
    QVERIFY(!ring.isAnimating());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ring.isAnimating());
    const QImage first = ring.grab().toImage();
    // Polls until a grab differs from the first picture, which shows that frames really change and
    // not just that the flag is set.
    QTRY_VERIFY(ring.grab().toImage() != first);
    window.hide();
    QVERIFY(!ring.isAnimating());

    // Made while the window is hidden, so it appears with the next show(); a child added to a
    // visible window would stay hidden.
    KLiteProgressRing idle(&window, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!idle.isAnimating());
    idle.start();
    QVERIFY(idle.isAnimating());
    idle.stop();
    QVERIFY(!idle.isAnimating());
}

void TestZebliteWidgets::overlayScrollBar_data()
{
    QTest::addColumn<bool>("overlap");
    QTest::newRow("overlapping") << true;
    QTest::newRow("beside the viewport") << false;
}

// As the tree view sets it up; line buttons hidden, so the handle runs end to end.
void TestZebliteWidgets::overlayScrollBar()
{
    QFETCH(bool, overlap);
    QTreeView view;
    QStandardItemModel model;
    // 200 rows do not fit in a view 200 pixels high, so the scroll bar has a range and is shown.
    for (int i = 0; i < 200; ++i)
        model.appendRow(new QStandardItem(QString("row %1").arg(i)));
    view.setModel(&model);
    // Without a frame the viewport can reach the view's full width, which the width checks below
    // depend on.
    view.setFrameStyle(0);
    auto *bar = new KLiteScrollBar(Qt::Vertical, &view);
    bar->setAddLineButtonVisible(false);
    bar->setSubLineButtonVisible(false);
    bar->setAutoFillBackground(false);
    // Set before the bar is handed over, so the property is in place when the view lays itself
    // out. The view takes ownership of the bar.
    bar->setProperty("ScrollBarOverlap", overlap);
    view.setVerticalScrollBar(bar);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(bar->isVisible());
    const int barWidth = bar->width();
    QCOMPARE(barWidth, KLiteStyle::dpiScaledInt(8.0));
    // An overlapping bar takes no room from the viewport; otherwise the viewport is narrower by
    // exactly the bar's width.
    QCOMPARE(view.viewport()->width(), overlap ? view.width() : view.width() - barWidth);
    const QRect barInView(bar->mapTo(&view, QPoint(0, 0)), bar->size());
    QCOMPARE(view.viewport()->geometry().intersects(barInView), overlap);

    // Filled by hand because a scroll bar's own initStyleOption() is protected. The same option is
    // reused below with another slider position.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->minimum();
    // Captures by reference, so each call sees the slider position set just before it.
    auto handle = [&] {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                            QStyle::SC_ScrollBarSlider, bar);
    };
    QCOMPARE(handle().top(), 0);
    QVERIFY(handle().height() < bar->height());
    option.sliderPosition = bar->maximum();
    // bottom() is the last row inside the rectangle, hence height - 1: the handle touches the end
    // because no line button takes up room.
    QCOMPARE(handle().bottom(), bar->height() - 1);
    QVERIFY(bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar)
                .isEmpty());
    // The option still has the slider at the maximum, so a point near the top lies on the free
    // track above the handle and must mean a page up, not a line step.
    const QPoint top(bar->width() / 2, 1);
    QCOMPARE(bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, top, bar),
             QStyle::SC_ScrollBarSubPage);
}

void TestZebliteWidgets::menuStyle()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The menu does not own its style, so the style is held here and declared before the menu: the
    // menu is destroyed first and is not left with a dangling pointer.
    QScopedPointer<KLiteStyle> style(new KLiteStyle(window.style()));
    KLiteMenu menu(&window, KLiteMenu::DropShadow);
    menu.setStyle(style.data());
    menu.applyThemeClass("KPreviewMoreMenu", false);
    menu.setContentsMargins(KLiteStyle::dpiScaledMargins(3, 4, 3, 4));
    QAction *row = menu.addAction(blueIcon(), "Problem feedback");
    menu.addSeparator();
    menu.addAction("Disable arcpane");
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.actionGeometry(row).height(), KLiteStyle::dpiScaledInt(32.0));
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    // The panel has to leave room for the shadow and one pixel more.
    QCOMPARE(panel, menu.shadowWidth() + 1);
    // The top margin of 4 design pixels comes on top of the panel width, so the first row starts
    // below both.
    QCOMPARE(menu.actionGeometry(row).top(), panel + KLiteStyle::dpiScaledInt(4.0));
    menu.hide();
}

// Releasing the proxy leaves the style it was made over alone.
void TestZebliteWidgets::styleNotTakenOver()
{
    QWidget widget;
    QStyle *own = widget.style();
    // A plain QProxyStyle owns its base style and deletes it. Here that would destroy the style
    // the whole application is using.
    delete new KLiteStyle(own);
    // Without a base style, deleting the proxy must not take the application's style along either.
    delete new KLiteStyle(nullptr);
    QCOMPARE(widget.style(), own);
    QCOMPARE(QApplication::style(), own);
    // These calls go into the style object itself and not just to its address, so they need it to
    // be alive.
    QVERIFY(!own->objectName().isEmpty());
    QCOMPARE(own->pixelMetric(QStyle::PM_SmallIconSize),
             QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize));
}

void TestZebliteWidgets::contentDialogResults_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("result");
    // 7 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so it can come from no other
    // source than the value given to addButton().
    QTest::newRow("confirm button") << "Go" << 7;
    QTest::newRow("normal button") << "Stay" << 0;
    // An object name and not a caption, since the close box is found by name.
    QTest::newRow("close box") << "klitecontentdlg_close_btn" << 0;
    QTest::newRow("escape") << "" << 0;
}

// Each button ends the dialog with its result; the close box and Escape with 0.
void TestZebliteWidgets::contentDialogResults()
{
    QFETCH(QString, end);
    QFETCH(int, result);
    QWidget owner;
    owner.resize(500, 400);
    owner.show();
    auto *dialog = new KLiteContentDlg(&owner, KLiteContentDlg::WarningIcon);
    // The dialog is on the heap and deletes itself when it closes, so the pointer must not be used
    // after the closing input; guard tells when it is gone.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle("Leave?");
    dialog->addButton(KLiteContentDlg::NormalButton, "Stay", 0);
    dialog->addButton(KLiteContentDlg::WarningButton, "Go", 7);
    dialog->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *first = new QLabel("first", dialog);
    auto *body = new QLabel("body", dialog);
    // The index -1 appends and 0 inserts at the front, so "first" ends up above "body" although it
    // was added later.
    dialog->setCustomContentWidget(body, -1, {});
    dialog->setCustomContentWidget(first, 0, Qt::AlignRight);
    QSignalSpy finished(dialog, &QDialog::finished);
    const QPointer<KLiteContentDlg> guard(dialog);
    // open() returns at once and makes the dialog modal to its window; exec() would block the test
    // before it could send any input.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->title(), QStringLiteral("Leave?"));
    QVERIFY(first->y() < body->y());
    // "first" is aligned to the right, while "body" has no alignment and starts further left.
    QVERIFY(first->x() > body->x());
    // The two added buttons and the close box.
    QCOMPARE(dialog->findChildren<KLiteButton *>().size(), 3);

    if (end.isEmpty()) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
        // Finds the close box by its object name; for the captions this gives null, and the loop
        // below finds the button by its text.
        KLiteButton *button = dialog->findChild<KLiteButton *>(end);
        for (KLiteButton *candidate : dialog->findChildren<KLiteButton *>()) {
            if (candidate->text() == end)
                button = candidate;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    // The deletion is carried out later by the event loop, hence the wait.
    QTRY_VERIFY(!guard);
}

// Takes the pane's part in the tooltip test. It reacts just to a KLiteButton without text while a
// tooltip is registered, and then swallows Enter and Leave, so the button itself does not get
// them; other events go to the base class.
bool TestZebliteWidgets::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<KLiteButton *>(watched);
    if (button && hoverTip && button->text().isEmpty()) {
        if (event->type() == QEvent::Enter) {
            hoverTip->popup(button, true, false, false);
            return true;
        }
        if (event->type() == QEvent::Leave) {
            hoverTip->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The application object comes first because widgets, pixmaps and the pointer need it. The icon
// resources are registered before the tests run, since blueIcon() loads its picture from them.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zeblite_icons);
    TestZebliteWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zeblitewidgets.moc"
