/*
 * Checks how the source text of a help entry or of a link in a page is sorted into one of four
 * forms, and what text is kept for the step that follows it. Both classifiers run through the same
 * helper, which compares form and text for each case. They differ in the tests they apply, so the
 * same text can get another form from each.
 */
#include "help/LDSource.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* source;
    LDSourceForm form;
    // The source unchanged, except for a script link, where it is the decoded script without its
    // marker.
    const char* text; // what following it acts on
};

const char* formName(LDSourceForm form)
{
    switch (form) {
    case LDSourceForm::Ignored:
        return "Ignored";
    case LDSourceForm::OutsideAddress:
        return "OutsideAddress";
    case LDSourceForm::ScriptLink:
        return "ScriptLink";
    case LDSourceForm::PagePath:
        return "PagePath";
    }
    return "?";
}

// Takes the classifier as a function pointer, so that entry sources and page links are held to the
// same checks.
void expectForms(LDSource (*classify)(const QString&), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const LDSource got = classify(QString::fromUtf8(c.source));
        EXPECT_STREQ(formName(got.form), formName(c.form));
        // Compared as a std::string, so the expected text must not be null; an empty one is
        // written as "".
        EXPECT_EQ(got.text.toStdString(), c.text);
    }
}

} // namespace

TEST(LDSourceClassify, EntrySourcesTakeTheFirstFormWhoseTestHolds)
{
    using F = LDSourceForm;
    // clang-format off
    expectForms(&LDSource::classify, {
        {"#top",                           F::Ignored,        "#top"},
        {"#http://example.com",            F::Ignored,        "#http://example.com"},
        {"http://example.com/a.html",      F::OutsideAddress, "http://example.com/a.html"},
        {"HTTPS://Example.com/",           F::OutsideAddress, "HTTPS://Example.com/"},
        {"mailto:help@example.com",        F::OutsideAddress, "mailto:help@example.com"},
        // a blank makes it a page path, which names no file
        {"mailto:help @example.com",       F::PagePath,       "mailto:help @example.com"},
        {"http://example.com/a b",         F::PagePath,       "http://example.com/a b"},
        // an outside address that holds the script marker goes out, it does not run
        {"http://example.com/LDScript:x",  F::OutsideAddress, "http://example.com/LDScript:x"},
        // schemes the desktop would open local files or programs with are not outside
        {"file:///etc/passwd",             F::PagePath,       "file:///etc/passwd"},
        {"javascript://x",                 F::PagePath,       "javascript://x"},
        {"smb://server/share",             F::PagePath,       "smb://server/share"},
        {"quorvex://open",                 F::PagePath,       "quorvex://open"},
        {"ftp://example.com/file",         F::PagePath,       "ftp://example.com/file"},
        {"see http://example.com",         F::PagePath,       "see http://example.com"},
        {"http://",                        F::PagePath,       "http://"},
        {"LDScript:a%20'b'",               F::ScriptLink,     "a \"b\""},
        {"ldscript:x%20'y'%26z",           F::ScriptLink,     "x \"y\"&z"},
        {"LDScript:one LDScript:two",      F::ScriptLink,     "one "},
        {"LDScript:",                      F::ScriptLink,     ""},
        // the marker counts only at the start
        {"page.html?LDScript:x",           F::PagePath,       "page.html?LDScript:x"},
        {"compare/open.html",              F::PagePath,       "compare/open.html"},
        {"my%20page.html",                 F::PagePath,       "my%20page.html"},
        {"",                               F::PagePath,       ""},
    });
    // clang-format on
}

TEST(LDSourceClassify, PageLinksSkipTheFragmentAndBlankTests)
{
    using F = LDSourceForm;
    // clang-format off
    expectForms(&LDSource::classifyLink, {
        {"#part",                          F::PagePath,       "#part"},
        {"http://example.com/a b",         F::OutsideAddress, "http://example.com/a b"},
        {"https://example.com",            F::OutsideAddress, "https://example.com"},
        {"MAILTO:help@example.com",        F::OutsideAddress, "MAILTO:help@example.com"},
        {"LDScript:go('x')LDScript:rest",  F::ScriptLink,     "go(\"x\")"},
        {"file:///etc/passwd",             F::PagePath,       "file:///etc/passwd"},
        {"javascript://x",                 F::PagePath,       "javascript://x"},
        {"compare/open.html",              F::PagePath,       "compare/open.html"},
    });
    // clang-format on
}
