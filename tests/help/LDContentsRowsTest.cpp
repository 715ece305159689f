// The contents list's rows without a window: the table of contents listed around the page
// shown, chapters opened and closed, and what stays selected.

#include "help/LDContentsRows.h"

#include "AlertSink.h"
#include "ExampleHelpBook.h"
#include "framework/controls/ListBoxRows.h"

namespace {

// Three levels of chapters, a page before a chapter of the same name, a "/" in a chapter's
// name, and a page listed outside its chapter's name path.
const QByteArray kContentsToc = R"(<helpbook>
  <page name="Introduction" source="Introduction.html"/>
  <chapter name="Comparing">
    <page name="Opening documents" source="compare/open.html"/>
    <chapter name="Settings">
      <page name="Page box" source="compare/settings/box.html"/>
      <chapter name="Deep">
        <page name="Deep page" source="deep.html"/>
      </chapter>
    </chapter>
  </chapter>
  <page name="Twin" source="twin.html"/>
  <chapter name="twin">
    <page name="Inside twin" source="inside-twin.html"/>
  </chapter>
  <chapter name="In/Out">
    <page name="Either/or" source="either.html"/>
  </chapter>
  <page name="Run a tool" source="LDScript:a%20'b'"/>
</helpbook>)";

class LDContentsRowsBook : public ExampleHelpBook {
public:
    void SetUp() override
    {
        ExampleHelpBook::SetUp();
        for (const char* file :
             {"deep.html", "twin.html", "inside-twin.html", "either.html", "unlisted.html"})
            write(QStringLiteral("Help/") + QLatin1String(file), "<html><body></body></html>");
        toc = std::make_shared<fw::XmlDocument>();
        toc->LoadXml(kContentsToc);
        // As the window's list does: an opening lists the chapter, a closing sets its picture.
        QObject::connect(&rows, &fw::ListBoxRows::ExpandRow,
                         [this](int row) { contents.ExpandRow(row); });
        QObject::connect(&rows, &fw::ListBoxRows::CollapseRow,
                         [this](int row) { contents.CollapseRow(row); });
    }

    // One line a row: indented by its depth, "+" a closed and "-" an open chapter, "*" after
    // the selected row. Each row's picture must match its kind and state.
    QString shown() const
    {
        QString text;
        for (int i = 0; i < rows.ListCount(); ++i) {
            const bool folder = rows.RowIsFolder(i);
            const bool open = rows.Expanded(i);
            EXPECT_EQ(rows.RowPicture(i), !folder ? page
                                          : open  ? chapterOpen
                                                  : chapterClosed)
                << rows.Cell(i, 0).toStdString();
            text += QString(rows.RowDepth(i) * 2, QLatin1Char(' '))
                    + (folder ? (open ? QStringLiteral("- ") : QStringLiteral("+ "))
                              : QStringLiteral("  "))
                    + rows.Cell(i, 0) + (rows.Selected(i) ? QStringLiteral(" *") : QString())
                    + QLatin1Char('\n');
        }
        return text;
    }

    std::shared_ptr<fw::XmlDocument> toc;
    fw::ListBoxRows rows;
    std::shared_ptr<fw::Picture> chapterClosed = fw::Picture::create(16, 16);
    std::shared_ptr<fw::Picture> chapterOpen = fw::Picture::create(16, 16);
    std::shared_ptr<fw::Picture> page = fw::Picture::create(16, 16);
    LDContentsRows contents{rows, chapterClosed, chapterOpen, page};
};

// The top level, every chapter closed, nothing selected.
const char* const kTopLevel = "  Introduction\n"
                              "+ Comparing\n"
                              "  Twin\n"
                              "+ twin\n"
                              "+ In/Out\n"
                              "  Run a tool\n";

// What is done to the list after the page is shown.
enum class Then { Nothing, ExpandAll, CollapseAll, CloseSecondRow };

struct RowsCase {
    const char* page; // the file shown, relative to the temporary folder; "" for none
    Then then;
    const char* rows;
};

TEST_F(LDContentsRowsBook, ThePageShownOpensTheChaptersAboveItsEntryAndIsSelected)
{
    const RowsCase cases[] = {
        {"Help/Introduction.html", Then::Nothing,
         "  Introduction *\n"
         "+ Comparing\n"
         "  Twin\n"
         "+ twin\n"
         "+ In/Out\n"
         "  Run a tool\n"},
        // Three chapters deep: exactly those open, their other entries shown.
        {"Help/deep.html", Then::Nothing,
         "  Introduction\n"
         "- Comparing\n"
         "    Opening documents\n"
         "  - Settings\n"
         "      Page box\n"
         "    - Deep\n"
         "        Deep page *\n"
         "  Twin\n"
         "+ twin\n"
         "+ In/Out\n"
         "  Run a tool\n"},
        // Everything opened by the tool, and the next page shown lists the contents anew.
        {"", Then::ExpandAll,
         "  Introduction\n"
         "- Comparing\n"
         "    Opening documents\n"
         "  - Settings\n"
         "      Page box\n"
         "    - Deep\n"
         "        Deep page *\n"
         "  Twin\n"
         "- twin\n"
         "    Inside twin\n"
         "- In/Out\n"
         "    Either/or\n"
         "  Run a tool\n"},
        {"Help/compare/settings/box.html", Then::Nothing,
         "  Introduction\n"
         "- Comparing\n"
         "    Opening documents\n"
         "  - Settings\n"
         "      Page box *\n"
         "    + Deep\n"
         "  Twin\n"
         "+ twin\n"
         "+ In/Out\n"
         "  Run a tool\n"},
        // Closing a chapter takes its rows, the selected one too.
        {"", Then::CloseSecondRow, kTopLevel},
        // A "/" in a name is part of it.
        {"Help/either.html", Then::Nothing,
         "  Introduction\n"
         "+ Comparing\n"
         "  Twin\n"
         "+ twin\n"
         "- In/Out\n"
         "    Either/or *\n"
         "  Run a tool\n"},
        // The page "Twin" comes before the chapter "twin": it is taken for the chapter and
        // selected, and the page inside is sought among the top level in vain.
        {"Help/inside-twin.html", Then::Nothing,
         "  Introduction\n"
         "+ Comparing\n"
         "  Twin *\n"
         "+ twin\n"
         "+ In/Out\n"
         "  Run a tool\n"},
        // A page the contents do not list, and the help folder itself: nothing selected.
        {"Help/unlisted.html", Then::Nothing, kTopLevel},
        {"Help", Then::CollapseAll, kTopLevel},
    };
    AlertSink alerts;
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " then " + std::to_string(static_cast<int>(c.then)));
        if (*c.page != '\0')
            contents.ListTOC(toc, helpFolder, item(QString::fromUtf8(c.page)));
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::ExpandAll:
            contents.setAllChapters(true);
            break;
        case Then::CollapseAll:
            contents.setAllChapters(true);
            contents.setAllChapters(false);
            break;
        case Then::CloseSecondRow:
            rows.setExpanded(1, false);
            break;
        }
        EXPECT_EQ(shown(), QString::fromUtf8(c.rows));
    }
    EXPECT_TRUE(alerts.events.isEmpty());
}

} // namespace
