/*
 * Checks the image view's properties, the mapping from file endings to format codes, and the
 * listing of pictures in a directory. The last two are static functions and need no widget. The
 * listing test works on real files, because links, directories and odd names decide what is
 * included.
 */
#include "controls/CZyListCtrl_ImageView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/PrepareWidget.h"
#include "support/ScratchDir.h"

namespace {

TEST(CZyListCtrl_ImageViewTest, DefaultsWithoutAttributes)
{
    auto view = Prepare<CZyListCtrl_ImageView>({});
    EXPECT_EQ(view->width, 100);
    EXPECT_EQ(view->height, 25);
    EXPECT_EQ(view->directory, "NULL");
    EXPECT_EQ(view->viewStyle, "icon");
    EXPECT_EQ(view->thumbnailWidth, 100);
    EXPECT_EQ(view->thumbnailHeight, 100);
    EXPECT_FALSE(view->translateCaptions);
    EXPECT_EQ(view->backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(view->lastClickedItem, -1);
}

TEST(CZyListCtrl_ImageViewTest, AttributesAreRead)
{
    auto view = Prepare<CZyListCtrl_ImageView>({{"dir", "pics"}, {"style", "list"}, {"imageWidth", "64"},
                                                {"imageHeight", ""}, {"multilang_comment", "true"},
                                                {"background-color", "rgb(0,0,0)"}});
    EXPECT_EQ(view->directory, "pics");
    EXPECT_EQ(view->viewStyle, "list");
    EXPECT_EQ(view->thumbnailWidth, 64);
    // An empty size keeps the default of 100, unlike the empty directory and style below, which
    // replace theirs.
    EXPECT_EQ(view->thumbnailHeight, 100);
    EXPECT_TRUE(view->translateCaptions);
    EXPECT_EQ(view->backgroundColor, 0u);

    // A present but empty directory replaces "NULL": the application directory.
    auto empty = Prepare<CZyListCtrl_ImageView>({{"dir", ""}, {"style", ""}});
    EXPECT_EQ(empty->directory, "");
    EXPECT_EQ(empty->viewStyle, "");
}

TEST(CZyListCtrl_ImageViewTest, FormatCodeByFileEnding)
{
    struct Case {
        const char* name;
        int format;
    };
    // Case is ignored and the text after the last dot decides, so "archive.png.gz" has no format.
    // A name without a dot is taken whole: "png" gives 4. "a.JPE" gives 0, as that ending is not
    // known.
    const Case cases[] = {
        {"a.bmp", 1},   {"a.wbmp", 9},  {"a.GIF", 2},   {"a.jpg", 3},  {"a.JPEG", 3}, {"a.JPE", 0},
        {"a.png", 4},   {"a.ico", 5},   {"a.tif", 6},   {"a.tiff", 6}, {"a.tga", 7},  {"a.pcx", 8},
        {"a.wmf", 10},  {"a.emf", 10},  {"a.j2k", 11},  {"a.jp2", 11}, {"a.j2c", 12}, {"a.jpc", 12},
        {"a.pgx", 13},  {"a.pnm", 14},  {"a.pgm", 14},  {"a.ppm", 14}, {"a.ras", 15}, {"b.txt", 0},
        {"png", 4},     {"", 0},        {"archive.png.gz", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZyListCtrl_ImageView::ImageFormatOf(c.name), c.format) << c.name;
}

TEST(CZyListCtrl_ImageViewTest, PictureFilesAreListedByLowerCasedNameWithTheirRealNames)
{
    sarvo::test::TempDir dir("imageview");
    // "b.PNG" and "B.png" must be two files, which needs a case-sensitive file system. The name
    // with bytes ff fe is not valid UTF-8 and must be left out, as must the two endings without a
    // format. Each temporary stream closes at the end of its statement.
    for (const char* name : {"b.PNG", "a.jpg", "B.png", "c.txt", "\xff\xfe.png", "e.JPE", "f.wbmp"})
        std::ofstream(dir.Path(name)) << "x";
    std::filesystem::create_directories(dir.Path("d.png"));
    // Links are followed: one to a file is listed under its own name, one to a directory is
    // skipped like the directory itself.
    std::filesystem::create_symlink(dir.Path("a.jpg"), dir.Path("g.gif"));
    std::filesystem::create_symlink(dir.Path("d.png"), dir.Path("h.png"));  // a link to a directory

    std::string listed;
    for (const auto& file : CZyListCtrl_ImageView::ListPictures(dir.path()))
        listed += file.name + "=" + file.key + " ";
    // Equal lower-cased names keep the order of their real names: "B.png" before "b.PNG".
    EXPECT_EQ(listed, "a.jpg=a.jpg B.png=b.png b.PNG=b.png f.wbmp=f.wbmp g.gif=g.gif ");

    // A path that cannot be listed gives an empty result, not an exception.
    EXPECT_TRUE(CZyListCtrl_ImageView::ListPictures(dir.Path("missing")).empty());
    EXPECT_TRUE(CZyListCtrl_ImageView::ListPictures(dir.Path("a.jpg")).empty()) << "a file is no directory";
}

}  // namespace
