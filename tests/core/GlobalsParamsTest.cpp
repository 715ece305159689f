/*
 * Pins down the byte form of the two parameter records: which bytes each order gives, that
 * setStringValue reads them back, and that input of the wrong length changes nothing. Both sample
 * functions build a new record on each call, so a test can change its copy and still compare with
 * a fresh one. StringValue and setStringValue take true for little-endian and false for
 * big-endian, and the reader must be told the order the writer used.
 */
#include "core/pdfRasterizationParams.h"
#include "core/pdfViewParams.h"

#include <gtest/gtest.h>

using modGlobals::pdfRasterizationParams;
using modGlobals::pdfViewParams;

namespace {

pdfRasterizationParams sampleRaster()
{
    pdfRasterizationParams p;
    // The four bytes are not the same read backwards, so a missing swap shows: 00ff0080 against
    // 8000ff00.
    p.diffColor = fw::Color(0x00FF0080);
    p.pdfBoxIndex = 4;
    p.toleranceVal = 0.15;
    p.ignoreBottom = 1.5f;
    p.ignoreTop = -2.25f;
    p.ignoreLeft = 36.0f;
    p.ignoreRight = 0.0f;
    // 25/12 has no exact binary form, so the round trip has to keep every bit of the double for
    // the records to compare equal.
    p.rasterFactor = 150.0 / 72.0;
    p.comparisonMode = 1;
    p.pdf2OffsetX = -12.5;
    p.pdf2OffsetY = 1e-3;
    return p;
}

pdfViewParams sampleView()
{
    return pdfViewParams{1.0, 10, -20, 3000, 4000};
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Where the fields land: one table for both byte orders.
TEST(GlobalsByteForm, FieldsLandAtTheirOffsetsInTheRequestedOrder)
{
    struct Case {
        // Counts bytes from the start of the record. The length of the expected bytes also sets
        // how many are compared, four or eight.
        int offset;
        QByteArray little;
        QByteArray big;
    };
    // Index 0 holds the little-endian form and index 1 the big-endian one; the loop below relies
    // on that order.
    const QByteArray raster[] = {sampleRaster().StringValue(true),
                                 sampleRaster().StringValue(false)};
    const Case rasterCases[] = {
        {0, hex("8000ff00"), hex("00ff0080")},                  // diffColor
        {4, hex("04000000"), hex("00000004")},                  // pdfBoxIndex
        {8, hex("333333333333c33f"), hex("3fc3333333333333")},  // toleranceVal 0.15
        {16, hex("0000c03f"), hex("3fc00000")},                 // ignoreBottom 1.5
        {20, hex("000010c0"), hex("c0100000")},                 // ignoreTop -2.25
        {24, hex("00001042"), hex("42100000")},                 // ignoreLeft 36
        {40, hex("01000000"), hex("00000001")},                 // comparisonMode 1
        {44, hex("00000000000029c0"), hex("c029000000000000")}, // pdf2OffsetX -12.5
    };
    // The fields are packed without padding: comparisonMode takes 40 to 43 and the eight-byte
    // pdf2OffsetX follows at 44, which is not a multiple of eight. Two doubles from 44 on end at
    // 60.
    ASSERT_EQ(raster[0].size(), 60);
    ASSERT_EQ(raster[1].size(), 60);
    for (const Case& c : rasterCases) {
        // Both sides are turned into hex so that a failure prints readable digits, with the offset
        // to name the field.
        EXPECT_EQ(raster[0].mid(c.offset, c.little.size()).toHex(), c.little.toHex()) << c.offset;
        EXPECT_EQ(raster[1].mid(c.offset, c.big.size()).toHex(), c.big.toHex()) << c.offset;
    }

    const QByteArray viewLittle = sampleView().StringValue(true);
    const QByteArray viewBig = sampleView().StringValue(false);
    // One double and four four-byte integers: 8 + 4 * 4 = 24. The fourth integer therefore starts
    // at 20, where 4000 is 0x0fa0.
    ASSERT_EQ(viewLittle.size(), 24);
    EXPECT_EQ(viewLittle.left(8).toHex(), hex("000000000000f03f").toHex());
    EXPECT_EQ(viewBig.left(8).toHex(), hex("3ff0000000000000").toHex());
    EXPECT_EQ(viewLittle.mid(12, 4).toHex(), hex("ecffffff").toHex()); // vScroll -20
    EXPECT_EQ(viewBig.mid(20, 4).toHex(), hex("00000fa0").toHex());    // vScrollMax 4000
}

TEST(GlobalsByteForm, ReadingBackInTheSameOrderGivesTheSameValue)
{
    for (bool little : {true, false}) {
        pdfRasterizationParams raster;
        ASSERT_TRUE(raster.setStringValue(little, sampleRaster().StringValue(little)));
        EXPECT_EQ(raster, sampleRaster());
        // The colour is also compared by its raw value, so the check does not hang on how the
        // record's own equality treats colours.
        EXPECT_EQ(raster.diffColor.value(), sampleRaster().diffColor.value());

        pdfViewParams view;
        ASSERT_TRUE(view.setStringValue(little, sampleView().StringValue(little)));
        EXPECT_EQ(view, sampleView());
    }
}

TEST(GlobalsByteForm, GettingTheBigEndianFormLeavesTheValueAlone)
{
    const pdfRasterizationParams p = sampleRaster();
    const QByteArray first = p.StringValue(false);
    // If the first call had left the fields swapped, the second would swap them back and give
    // other bytes.
    EXPECT_EQ(p.StringValue(false), first);
    EXPECT_EQ(p, sampleRaster());
}

TEST(GlobalsByteForm, EndianSwapReversesEachFieldAndTwiceIsTheIdentity)
{
    pdfRasterizationParams raster = sampleRaster();
    raster.EndianSwap();
    // Swapping in memory and then writing little-endian equals writing the original big-endian:
    // pdfBoxIndex 4 becomes 0x04000000, whose little-endian bytes are 00 00 00 04.
    EXPECT_EQ(raster.StringValue(true), sampleRaster().StringValue(false));
    raster.EndianSwap();
    EXPECT_EQ(raster, sampleRaster());

    pdfViewParams view = sampleView();
    view.EndianSwap();
    EXPECT_EQ(view.StringValue(true), sampleView().StringValue(false));
    view.EndianSwap();
    EXPECT_EQ(view, sampleView());
}

TEST(GlobalsByteForm, SettersIgnoreBytesOfAnyOtherLength)
{
    const QByteArray raster = sampleRaster().StringValue(true);
    const QByteArray view = sampleView().StringValue(true);
    // Lengths 0, 59, 61 and 24 around the right 60; 24 is the length of the other record, which
    // must not be taken for this one.
    const QByteArray wrongRaster[] = {QByteArray(), raster.left(59), raster + 'x',
                                      QByteArray(24, '\x7f')};
    const QByteArray wrongView[] = {QByteArray(), view.left(23), view + view,
                                    QByteArray(60, '\x7f')};
    for (const QByteArray& bytes : wrongRaster) {
        pdfRasterizationParams p = sampleRaster();
        EXPECT_FALSE(p.setStringValue(true, bytes)) << bytes.size();
        // The record was filled before the call, so a setter that wrote some fields before
        // refusing would be noticed here.
        EXPECT_EQ(p, sampleRaster()) << bytes.size();
    }
    for (const QByteArray& bytes : wrongView) {
        pdfViewParams p = sampleView();
        EXPECT_FALSE(p.setStringValue(false, bytes)) << bytes.size();
        EXPECT_EQ(p, sampleView()) << bytes.size();
    }
}
