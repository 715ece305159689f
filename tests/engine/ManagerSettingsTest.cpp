// Comparison settings: defaults, reading and saving the lasting ones, what a change asks the
// render thread to do, and the unit of measure.

#include "ManagerTestSupport.h"
#include "core/PrefKeys.h"

using namespace enginetest;

namespace {

using Params = modGlobals::pdfRasterizationParams;

// Shared by the test with an empty store and the one with no store at all, so both must lead to
// the same values.
void expectDefaults(const Params& p)
{
    EXPECT_EQ(p.diffColor.value(), 0xFF0000u);
    EXPECT_EQ(p.pdfBoxIndex, 0);
    EXPECT_DOUBLE_EQ(p.toleranceVal, 0.15);
    EXPECT_DOUBLE_EQ(p.rasterFactor, 1.0);
    EXPECT_EQ(p.comparisonMode, 0);
    EXPECT_EQ(p.ignoreBottom, 0.0f);
    EXPECT_EQ(p.ignoreTop, 0.0f);
    EXPECT_EQ(p.ignoreLeft, 0.0f);
    EXPECT_EQ(p.ignoreRight, 0.0f);
    EXPECT_EQ(p.pdf2OffsetX, 0.0);
    EXPECT_EQ(p.pdf2OffsetY, 0.0);
}

} // namespace

using ManagerSettings = ManagerTest;

TEST_F(ManagerSettings, EmptyStoreGivesTheDefaults)
{
    expectDefaults(engine().getRasterParams());
    EXPECT_EQ(engine().getUOM(), 0);
}

// The store is taken away before the engine is made, because the engine reads its settings at that
// point.
TEST_F(ManagerSettings, NoStoreStillGivesRenderableDefaults)
{
    modGlobals::gThePrefs.reset();
    expectDefaults(freshEngine().getRasterParams());
}

TEST_F(ManagerSettings, ReadTable)
{
    // One row per stored state, with the settings expected from it. Each value is checked by
    // itself: a bad one falls back to its default and leaves the others as stored, as in the row
    // with the text \"big\" and box \"2\".
    struct Case {
        const char* what;
        // Only the keys named here are put into the store. Those left out are truly missing, which
        // is not the same as 0: a missing tolerance reads 0.15, a stored 0 stays 0.
        std::vector<std::pair<QString, fw::Variant>> stored;
        // Red, green and blue in one number, one byte each: 0, 128 and 255 give 0x0080FF.
        quint32 color;
        qint32 box;
        double tolerance;
        // A factor of 1 stands for 72 dpi. The range runs from 0.5 (36 dpi) to 300/72, about 4.17;
        // a stored 4.2 would be 302.4 dpi and reads as 1.
        double factor;
        qint32 mode;
    };
    // clang-format off
    const Case cases[] = {
        {"all five stored",
         {{PrefKeys::diffColorR, 0}, {PrefKeys::diffColorG, 128}, {PrefKeys::diffColorB, 255},
          {PrefKeys::pdfBoxIndex, 3}, {PrefKeys::toleranceVal, 0.4},
          {PrefKeys::rasterFactor, 4.0}, {PrefKeys::comparisonMode, 1}},
         0x0080FF, 3, 0.4, 4.0, 1},
        {"red alone decides: green and blue missing read 0",
         {{PrefKeys::diffColorR, 0}}, 0x000000, 0, 0.15, 1, 0},
        {"green and blue without red give red",
         {{PrefKeys::diffColorG, 10}, {PrefKeys::diffColorB, 20}}, 0xFF0000, 0, 0.15, 1, 0},
        {"a stored factor of 0 reads 1", {{PrefKeys::rasterFactor, 0.0}}, 0xFF0000, 0, 0.15, 1, 0},
        {"a stored tolerance of 0 stays 0", {{PrefKeys::toleranceVal, 0.0}}, 0xFF0000, 0, 0, 1, 0},
        {"tolerance 1 and the factor range's ends are kept",
         {{PrefKeys::toleranceVal, 1.0}, {PrefKeys::rasterFactor, 300.0 / 72.0}},
         0xFF0000, 0, 1, 300.0 / 72.0, 0},
        {"smallest factor", {{PrefKeys::rasterFactor, 0.5}}, 0xFF0000, 0, 0.15, 0.5, 0},
        {"box and mode out of range fall back",
         {{PrefKeys::pdfBoxIndex, 5}, {PrefKeys::comparisonMode, 2}}, 0xFF0000, 0, 0.15, 1, 0},
        {"negative box and mode fall back",
         {{PrefKeys::pdfBoxIndex, -1}, {PrefKeys::comparisonMode, -1}}, 0xFF0000, 0, 0.15, 1, 0},
        {"a gigantic factor falls back", {{PrefKeys::rasterFactor, 1000.0}}, 0xFF0000, 0, 0.15, 1,
         0},
        {"a factor just above 300 dpi falls back", {{PrefKeys::rasterFactor, 4.2}}, 0xFF0000, 0,
         0.15, 1, 0},
        {"a factor below 36 dpi falls back", {{PrefKeys::rasterFactor, 0.25}}, 0xFF0000, 0, 0.15,
         1, 0},
        {"tolerance outside 0 to 1 falls back",
         {{PrefKeys::toleranceVal, 1.5}}, 0xFF0000, 0, 0.15, 1, 0},
        {"negative tolerance falls back", {{PrefKeys::toleranceVal, -0.1}}, 0xFF0000, 0, 0.15, 1,
         0},
        {"a colour component out of range gives the default colour",
         {{PrefKeys::diffColorR, 0}, {PrefKeys::diffColorG, 300}, {PrefKeys::diffColorB, 0}},
         0xFF0000, 0, 0.15, 1, 0},
        {"a negative colour component gives the default colour",
         {{PrefKeys::diffColorR, -5}}, 0xFF0000, 0, 0.15, 1, 0},
        {"a text that reads as no number falls back where 0 is invalid",
         {{PrefKeys::rasterFactor, "big"}, {PrefKeys::pdfBoxIndex, "2"}}, 0xFF0000, 2, 0.15, 1,
         0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row, so that no key put by an earlier row is still there to be
        // read.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("Engine test"), false);
        for (const auto& [key, value] : c.stored)
            modGlobals::gThePrefs->putPref(key, value);
        // The engine has to be made after the values are stored; one made earlier would still hold
        // what it read then.
        const Params p = freshEngine().getRasterParams();
        EXPECT_EQ(p.diffColor.value(), c.color);
        EXPECT_EQ(p.pdfBoxIndex, c.box);
        EXPECT_DOUBLE_EQ(p.toleranceVal, c.tolerance);
        EXPECT_DOUBLE_EQ(p.rasterFactor, c.factor);
        EXPECT_EQ(p.comparisonMode, c.mode);
    }
}

// The box is stored as 2, read, and then changed to 4 behind the engine's back. The engine must
// still say 2, and both ways of reaching it must lead to that same object.
TEST_F(ManagerSettings, SettingsAreReadOncePerEngine)
{
    modGlobals::gThePrefs->putPref(PrefKeys::pdfBoxIndex, 2);
    auto& first = freshEngine();
    modGlobals::gThePrefs->putPref(PrefKeys::pdfBoxIndex, 4);
    EXPECT_EQ(&*clsPDFRasterizationManager::getSingletonInstance(), &first);
    EXPECT_EQ(clsPDFRasterizationManager::getSingletonInstance()->getRasterParams().pdfBoxIndex, 2);
    EXPECT_EQ(modGlobals::thePDFManager().get(), &first);
}

TEST_F(ManagerSettings, SaveTable)
{
    struct Case {
        quint32 color;
        qint32 box;
        double tolerance;
        double factor;
        qint32 mode;
        // The components expected in the store, each under its own key: 0x12AB34 is split into
        // 0x12, 0xAB and 0x34.
        int r, g, b;
    };
    const Case cases[] = {
        {0xFF0000, 0, 0.15, 1.0, 0, 255, 0, 0},
        {0x12AB34, 4, 0.0, 300.0 / 72.0, 1, 0x12, 0xAB, 0x34},
        // A colour carried with its unused top byte set saves its RGB only.
        {0x7F00FF01, 2, 1.0, 0.5, 0, 0, 0xFF, 0x01},
    };
    for (const Case& c : cases) {
        Params p = engine().getRasterParams();
        p.diffColor = fw::Color(c.color);
        p.pdfBoxIndex = c.box;
        p.toleranceVal = c.tolerance;
        p.rasterFactor = c.factor;
        p.comparisonMode = c.mode;
        // A margin and an offset are set to other values than their default of 0, so that reading
        // 0 back further down shows they were not saved.
        p.ignoreTop = 5;
        p.pdf2OffsetX = 3;
        engine().setRasterParams(p);
        engine().savePrefs();
        const auto& prefs = *modGlobals::gThePrefs;
        const auto integer = [&](const QString& key) {
            // The kind is checked along with the value. Whole numbers such as a factor of 1.0 or a
            // tolerance of 0.0 must still be stored as Double, and the colour parts, box and mode
            // as Integer.
            EXPECT_EQ(prefs.getPref(key).Type(), fw::Variant::Kind::Integer) << key.toStdString();
            return prefs.getPref(key).IntegerValue();
        };
        const auto real = [&](const QString& key) {
            EXPECT_EQ(prefs.getPref(key).Type(), fw::Variant::Kind::Double) << key.toStdString();
            return prefs.getPref(key).DoubleValue();
        };
        EXPECT_EQ(integer(PrefKeys::diffColorR), c.r);
        EXPECT_EQ(integer(PrefKeys::diffColorG), c.g);
        EXPECT_EQ(integer(PrefKeys::diffColorB), c.b);
        EXPECT_EQ(integer(PrefKeys::pdfBoxIndex), c.box);
        EXPECT_EQ(integer(PrefKeys::comparisonMode), c.mode);
        EXPECT_DOUBLE_EQ(real(PrefKeys::rasterFactor), c.factor);
        EXPECT_DOUBLE_EQ(real(PrefKeys::toleranceVal), c.tolerance);

        // What was saved reads back the same (a tolerance of 0 included); margins and
        // offsets are not kept.
        const Params back = freshEngine().getRasterParams();
        // This holds for 0x7F00FF01 too, although only its lower three bytes went into the store,
        // so the top byte must not count when colours are compared.
        EXPECT_EQ(back.diffColor, fw::Color(c.color));
        EXPECT_EQ(back.pdfBoxIndex, c.box);
        EXPECT_DOUBLE_EQ(back.toleranceVal, c.tolerance);
        EXPECT_DOUBLE_EQ(back.rasterFactor, c.factor);
        EXPECT_EQ(back.comparisonMode, c.mode);
        EXPECT_EQ(back.ignoreTop, 0.0f);
        EXPECT_EQ(back.pdf2OffsetX, 0.0);
    }
    EXPECT_FALSE(modGlobals::gThePrefs->hasPref(QStringLiteral("ignoreTop")));
}

TEST_F(ManagerSettings, SaveWithoutStoreDoesNothing)
{
    modGlobals::gThePrefs.reset();
    freshEngine().savePrefs();
    EXPECT_EQ(modGlobals::gThePrefs, nullptr);
}

// A change that affects only the comparison lets the run leave the page pictures alone; margins,
// page box and resolution need them rendered anew. Setting an unchanged value still asks for a
// run, of the smaller kind.
TEST_F(ManagerSettings, DifferenceOnlyFlagTable)
{
    openDocuments(3, 3);
    struct Case {
        const char* what;
        std::function<void(Params&)> change;
        bool diffOnly;
    };
    const Case cases[] = {
        {"unchanged value", [](Params&) {}, true},
        {"colour", [](Params& p) { p.diffColor = fw::Color(0x00FF00); }, true},
        {"tolerance", [](Params& p) { p.toleranceVal = 0.5; }, true},
        {"mode", [](Params& p) { p.comparisonMode = 1; }, true},
        {"offset x", [](Params& p) { p.pdf2OffsetX = 2; }, true},
        {"offset y", [](Params& p) { p.pdf2OffsetY = -2; }, true},
        {"ignoreTop 0 to 0.5", [](Params& p) { p.ignoreTop = 0.5f; }, false},
        {"ignoreBottom", [](Params& p) { p.ignoreBottom = 1; }, false},
        {"ignoreLeft", [](Params& p) { p.ignoreLeft = 1; }, false},
        {"ignoreRight", [](Params& p) { p.ignoreRight = 1; }, false},
        {"page box", [](Params& p) { p.pdfBoxIndex = 3; }, false},
        {"resolution", [](Params& p) { p.rasterFactor = 2; }, false},
    };
    RecordingListener a("A", log);
    engine().subscribe(&a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the settings left by the row before, so exactly one field differs
        // from what the engine holds. Starting from the defaults would undo the earlier change as
        // well and could turn the flag.
        Params p = engine().getRasterParams();
        c.change(p);
        engine().setRasterParams(p);
        // Stored whole, told at once, and the run gets a copy of the new value.
        EXPECT_EQ(engine().getRasterParams(), p);
        // Checked before events are pumped, so the change is told from within setRasterParams and
        // does not wait for the rendering.
        EXPECT_EQ(log, std::vector<std::string>{"A:paramsChanged"});
        ASSERT_TRUE(pumpUntilIdle());
        ASSERT_EQ(script().renderRuns.size(), 1u);
        EXPECT_EQ(script().renderRuns[0].diffOnly, c.diffOnly);
        EXPECT_EQ(script().renderRuns[0].params, p);
        // Ends the row with idle threads and empty records; the next one again expects a single
        // run and a single event.
        settle();
    }
    engine().unsubscribe(&a);
}

// The run for page 2 is held while the tolerance changes. Its recorded settings must stay as they
// were when it was asked for, and the change must bring a second run of its own.
TEST_F(ManagerSettings, AChangeDuringARunReachesOnlyTheNextRun)
{
    openDocuments(3, 3);
    script().holdRenders = true;
    engine().setPage(2);
    // Without this wait the change could come before the first run begins, and the two requests
    // might end up as one run.
    ASSERT_TRUE(pumpUntil([] { return !script().renderRuns.empty(); }));
    const Params before = engine().getRasterParams();
    Params p = before;
    p.toleranceVal = 0.9;
    // The running request already holds its own copy.
    engine().setRasterParams(p);
    script().holdRenders = false;
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(script().renderRuns.size(), 2u);
    EXPECT_EQ(script().renderRuns[0].params, before);
    EXPECT_EQ(script().renderRuns[1].params, p);
}

// The second call with the same unit shows that the engine does not filter out unchanged values.
// Listeners are told in the order in which they subscribed, A before B.
TEST_F(ManagerSettings, SetUOMStoresAndTellsEveryListenerEvenWhenUnchanged)
{
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().setUOM(2);
    engine().setUOM(2);
    EXPECT_EQ(engine().getUOM(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:uomChanged(2)", "B:uomChanged(2)",
                                             "A:uomChanged(2)", "B:uomChanged(2)"}));
    // The unit is the controller's to keep, not the engine's.
    engine().savePrefs();
    EXPECT_FALSE(modGlobals::gThePrefs->hasPref(QStringLiteral("uomIndex")));
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}
