// The picture button's three copies (pixels and masks), its click flows with the strict
// inside test and the release outside, its paint; the animate toggle's two states and its
// spinning wheel.

#include "controls/contProgressButton.h"
#include "controls/myButton.h"
#include "framework/seams/Seams.h"
#include "tests/support/EventPump.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using PicturePtr = std::shared_ptr<fw::Picture>;

// Makes a picture one pixel high with a column for each colour, so tests can read results back at
// (x, 0).
PicturePtr pictureOf(const std::vector<fw::Color>& pixels)
{
    auto picture = fw::Picture::create(static_cast<int>(pixels.size()), 1);
    for (std::size_t x = 0; x < pixels.size(); ++x) {
        picture->graphics().setForeColor(pixels[x]);
        picture->graphics().FillRect(static_cast<int>(x), 0, 1, 1);
    }
    return picture;
}

// Holds one button, the signals it sent in order and the number of repaints it asked for. Events
// are sent straight to the button, so no real pointer is needed.
class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Takes the place of the repaint request, so repaints counts how often the button asks to
        // be painted.
        seams->invalidate = [this](QWidget*, const QRect&) { ++repaints; };
        const auto record = [this](const char* name) {
            // The inner lambda copies the name pointer, which stays valid because the names are
            // string literals.
            return [this, name] { log.emplace_back(name); };
        };
        QObject::connect(&button, &myButton::action, record("action"));
        QObject::connect(&button, &myButton::mouseDown2, record("mouseDown2"));
        QObject::connect(&button, &myButton::mouseEnter2, record("mouseEnter2"));
        QObject::connect(&button, &myButton::mouseExit2, record("mouseExit2"));
        QObject::connect(&button, &myButton::mouseUpOutside, record("mouseUpOutside"));
        QObject::connect(&button, &myButton::Open2, record("Open2"));
    }

    void setPic40x20()
    {
        auto picture = fw::Picture::create(40, 20);
        button.setPic(picture, fw::Picture::create(40, 20));
    }

    void mouse(QEvent::Type type, QPointF at)
    {
        // Left is the button that changed in both cases; the set of held buttons is empty on the
        // release, as Qt gives it.
        QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
    // What the button itself paints, over what the image held.
    void render(QImage& image) { button.render(&image, {}, {}, QWidget::DrawChildren); }
    void enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    }

    fw::SeamOverride seams;
    myButton button;
    Log log;
    int repaints = 0;
};

TEST_F(PictureButtonTest, OverAndHitCopiesDarkenEveryComponentUnderTheGivenMask)
{
    const auto picture = pictureOf({fw::Color::rgb(10, 200, 255), fw::Color::rgb(1, 1, 1),
                                    fw::Color::rgb(0, 0, 0), fw::Color::rgb(255, 9, 6)});
    const auto mask = pictureOf({fw::Color::rgb(0, 0, 0), fw::Color::rgb(255, 255, 255),
                                 fw::Color::rgb(128, 128, 128), fw::Color::rgb(0, 0, 0)});
    button.setPic(picture, mask);

    const std::vector<fw::Color> normal = {fw::Color::rgb(10, 200, 255), fw::Color::rgb(1, 1, 1),
                                           fw::Color::rgb(0, 0, 0), fw::Color::rgb(255, 9, 6)};
    // Over is nine tenths and hit six tenths of each component, cut to a whole number: 255 gives
    // 229 and 153, 9 gives 8 and 5, 6 gives 5 and 3.
    const std::vector<fw::Color> over = {fw::Color::rgb(9, 180, 229), fw::Color::rgb(0, 0, 0),
                                         fw::Color::rgb(0, 0, 0), fw::Color::rgb(229, 8, 5)};
    const std::vector<fw::Color> hit = {fw::Color::rgb(6, 120, 153), fw::Color::rgb(0, 0, 0),
                                        fw::Color::rgb(0, 0, 0), fw::Color::rgb(153, 5, 3)};
    const std::pair<PicturePtr, const std::vector<fw::Color>*> copies[] = {
        {button.myNormalPic, &normal}, {button.myOverPic, &over}, {button.myHitPic, &hit}};
    for (const auto& [copy, expected] : copies) {
        ASSERT_NE(copy, nullptr);
        // The button must hold separate pictures and masks, so painting on the caller's later
        // cannot reach them. The mask's pixels, the half grey one too, are carried over without
        // darkening.
        EXPECT_NE(copy, picture);
        EXPECT_EQ(copy->depth(), 32);
        ASSERT_NE(copy->Mask(false), nullptr);
        EXPECT_NE(copy->Mask(false), mask);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(copy->pixel(x, 0), (*expected)[x]) << "x " << x;
            EXPECT_EQ(copy->Mask(false)->pixel(x, 0), mask->pixel(x, 0)) << "x " << x;
        }
    }
    // The tables end where the design says.
    EXPECT_EQ(myButton::overTable()[255], 229);
    EXPECT_EQ(myButton::hitTable()[255], 153);
    // 3 * 0.6 is 1.8, which shows that the table cuts and does not round.
    EXPECT_EQ(myButton::hitTable()[3], 1);

    // The caller's pictures were only read, and later changes to them stay theirs.
    EXPECT_EQ(picture->pixel(0, 0), fw::Color::rgb(10, 200, 255));
    // The mask went onto the copies, not onto the picture that was handed in.
    EXPECT_EQ(picture->Mask(false), nullptr);
    // Fills with the fore colour pictureOf left behind, the black of the last pixel; the copy's
    // second mask pixel has to stay white.
    mask->graphics().FillRect(0, 0, 4, 1);
    EXPECT_EQ(button.myNormalPic->Mask(false)->pixel(1, 0), fw::Color::rgb(255, 255, 255));
}

TEST_F(PictureButtonTest, SetPicSizesTheButtonAndSelectsTheNormalCopyWithoutRepainting)
{
    setPic40x20();
    EXPECT_EQ(button.size(), QSize(40, 20));
    EXPECT_EQ(button.myPic, button.myNormalPic);
    EXPECT_EQ(repaints, 0);

    // From any state.
    enter();
    // The enter before this put the over copy on show, and setPic must go back to the normal one
    // rather than keep that state.
    button.setPic(fw::Picture::create(8, 6), fw::Picture::create(8, 6));
    EXPECT_EQ(button.myPic, button.myNormalPic);
    EXPECT_EQ(button.size(), QSize(8, 6));

    // Without a picture nothing changes.
    const auto kept = button.myNormalPic;
    button.setPic(nullptr, nullptr);
    EXPECT_EQ(button.myNormalPic, kept);
}

TEST_F(PictureButtonTest, AClickShowsOverThenHitThenOverAndReportsAction)
{
    setPic40x20();
    enter();
    EXPECT_EQ(button.myPic, button.myOverPic);
    mouse(QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(button.myPic, button.myHitPic);
    // (39, 19) is the last pixel inside 40x20, so this release still counts as a click.
    mouse(QEvent::MouseButtonRelease, {39, 19});
    EXPECT_EQ(button.myPic, button.myOverPic);
    leave();
    EXPECT_EQ(button.myPic, button.myNormalPic);
    EXPECT_EQ(log, (Log{"mouseEnter2", "mouseDown2", "action", "mouseExit2"}));
    // One request for each of the four events: enter, press, release and leave.
    EXPECT_EQ(repaints, 4);
}

TEST_F(PictureButtonTest, AReleaseOnTheEdgeOrOutsideReportsOutsideAndShowsTheNormalCopy)
{
    setPic40x20();
    // Inside means 0 < x < 40 and 0 < y < 20, so the edges at 0 count as outside along with 40 and
    // 20. Such a release gives mouseUpOutside in place of action and goes to the normal copy, not
    // back to over.
    const QPointF outside[] = {{0, 10}, {10, 0}, {40, 10}, {10, 20}, {-5, -5}, {100, 10}};
    for (const QPointF at : outside) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        log.clear();
        enter();
        mouse(QEvent::MouseButtonPress, {10, 10});
        mouse(QEvent::MouseButtonRelease, at);
        EXPECT_EQ(log, (Log{"mouseEnter2", "mouseDown2", "mouseUpOutside"}));
        EXPECT_EQ(button.myPic, button.myNormalPic);
    }
}

TEST_F(PictureButtonTest, PaintFillsTheGreyGroundUnderTheMaskedPicture)
{
    QImage before(2, 1, QImage::Format_RGB32);
    before.fill(QColor(1, 2, 3));
    QImage image = before;
    button.resize(2, 1);
    render(image);
    // Nothing at all before the first setPic, not even the grey.
    EXPECT_EQ(image, before);

    // One pixel for each side of the mask: black lets the picture through, white leaves the grey
    // 0xEE ground to show.
    button.setPic(pictureOf({fw::Color::rgb(10, 200, 255), fw::Color::rgb(10, 200, 255)}),
                  pictureOf({fw::Color::rgb(0, 0, 0), fw::Color::rgb(255, 255, 255)}));
    render(image);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 200, 255));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0xEE, 0xEE, 0xEE));

    // A press is not held to the strict inside test: y 0 is on the edge, yet the hit copy appears,
    // with 10, 200, 255 at six tenths.
    mouse(QEvent::MouseButtonPress, {1, 0});
    render(image);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(6, 120, 153));
}

TEST_F(PictureButtonTest, Open2ComesBeforeTheBackdropIsTaken)
{
    // A handler can still supply the picture while the button opens. Were the backdrop taken
    // before Open2, it would be null here, as it is for bare.
    QObject::connect(&button, &myButton::Open2, [this] { setPic40x20(); });
    fw::Control::openControlsOf(&button);
    EXPECT_EQ(log, (Log{"Open2"}));
    EXPECT_EQ(button.Backdrop, button.myNormalPic);
    ASSERT_NE(button.Backdrop, nullptr);

    myButton bare;
    fw::Control::openControlsOf(&bare);
    EXPECT_EQ(bare.Backdrop, nullptr);
}

TEST(ProgressButton, EachPressFlipsCaptionWheelAndValue)
{
    QWidget window;
    auto* toggle = new contProgressButton(&window);
    std::vector<bool> reported;
    std::vector<QString> captionsWhenReported;
    QObject::connect(toggle, &contProgressButton::valueChanged, [&](bool value) {
        reported.push_back(value);
        // Read inside the handler: a listener must already see the new caption when the value is
        // reported.
        captionsWhenReported.push_back(toggle->BevelButton1->text());
    });
    window.show();
    EXPECT_EQ(toggle->BevelButton1->text(), "Animate");
    EXPECT_FALSE(toggle->ProgressWheel1->isVisible());
    EXPECT_FALSE(toggle->ProgressWheel1->isSpinning());

    toggle->BevelButton1->click();
    EXPECT_TRUE(toggle->value);
    EXPECT_EQ(toggle->BevelButton1->text(), "Stop");
    EXPECT_TRUE(toggle->ProgressWheel1->isVisible());
    EXPECT_TRUE(toggle->ProgressWheel1->isSpinning());
    // The wheel has to turn by itself as events run, so a change of the leading spoke is enough.
    const int spoke = toggle->ProgressWheel1->leadingSpoke();
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return toggle->ProgressWheel1->leadingSpoke() != spoke; }));
    // The button shows no pressed look of its own: it is a plain push button.
    EXPECT_FALSE(toggle->BevelButton1->value());

    // Disabled, it keeps its state; buttonAction from code flips it like a press.
    toggle->setEnabled(false);
    EXPECT_TRUE(toggle->value);
    EXPECT_TRUE(toggle->ProgressWheel1->isVisible());
    // Called directly, since a disabled widget takes no click. It flips the state all the same and
    // reports it like a press.
    toggle->buttonAction();
    EXPECT_FALSE(toggle->value);
    EXPECT_EQ(toggle->BevelButton1->text(), "Animate");
    EXPECT_FALSE(toggle->ProgressWheel1->isVisible());
    EXPECT_FALSE(toggle->ProgressWheel1->isSpinning());

    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_EQ(captionsWhenReported, (std::vector<QString>{"Stop", "Animate"}));
}

TEST(ProgressButton, AToggleSwitchedOnBeforeItShowsOpensWithItsWheel)
{
    QWidget window;
    auto* toggle = new contProgressButton(&window);
    // Switched on while the window is hidden. isVisible needs the parents to be shown as well, so
    // the wheel is checked after show.
    toggle->buttonAction();
    window.show();
    EXPECT_TRUE(toggle->ProgressWheel1->isVisible());
    EXPECT_TRUE(toggle->ProgressWheel1->isSpinning());
}

} // namespace
