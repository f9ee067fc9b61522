// Every reader of the files an application names meets a named pipe without
// writer and a link to an endless device the way it meets a missing file,
// instead of waiting or reading for ever.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "XulTestEnv.h"
#include "app/CFileLogHandler.h"
#include "app/CIniFile.h"
#include "app/CLogRecord.h"
#include "script/CJavaScript.h"
#include "window/CZyTools.h"
#include "style/UCss.h"
#include "window/CxImage.h"
#include "window/IPicture.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

class ApplicationFilesTest : public xultest::XulTest {
protected:
    // Handed to the LoadXul calls below and emptied after each round, so one reader's document
    // does not stay around for the next.
    CZyWidget holder;
};

const char* kDecl = "<?xml version=\"1.0\"?>\n";

// Eight readers times two kinds of special file make sixteen rounds. In a round, place names the
// path, make puts the pipe or link there, and read runs the reader and checks that it came back
// with an empty or failed result.
TEST_F(ApplicationFilesTest, PipesAndEndlessDevicesReadAsFilesThatDoNotOpen)
{
    const struct {
        const char* name;
        std::function<std::string()> place;  // where the reader looks
        std::function<void(const std::string& path)> read;
    } readers[] = {
        {"XulDocument", [&] { return (dir / "special.xul").string(); },
         [&](const std::string& path) {
             // LoadXul returns a document even when the file does not open. The failure shows in
             // the message box, and the document has no children.
             CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
             ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
             EXPECT_EQ(sarvo::MessageBoxLog()[0].text, path + ": Failed to open file \n line 0 0");
             EXPECT_EQ(xul->GetChildCount(), 0);
         }},
        {"Stylesheet", [&] { return (dir / "special.css").string(); },
         [&](const std::string&) {
             // The document itself is an ordinary file and only its stylesheet is special, so the
             // window is still built and GetCss gives a sheet without rules instead of null.
             CZySingleXul* xul = CZySingleXul::LoadXul(
                 Write("a.xul", std::string(kDecl) + "<?stylesheet href=\"special.css\"?>\n<window/>"), &holder);
             EXPECT_EQ(xul->GetChildCount(), 1);
             ASSERT_NE(xul->GetCss(), nullptr);
             EXPECT_TRUE(xul->GetCss()->getStyleHints().empty());
         }},
        {"SkinStylesheet", [&] { return (dir / "skin/special/gui.css").string(); },
         [&](const std::string&) {
             CZyXul2 root("");
             root.LoadSkin("special", false, false);
             ASSERT_NE(g_SkinCss, nullptr);
             EXPECT_TRUE(g_SkinCss->getStyleHints().empty());
         }},
        {"Script", [&] { return (dir / "script/special.js").string(); },
         [&](const std::string& path) {
             ASSERT_NE(g_JavaScript, nullptr);
             // LoadFile answers true for a file that does not open, so true is no sign that a
             // script was read.
             EXPECT_TRUE(g_JavaScript->LoadFile(path.c_str()));
         }},
        {"Picture", [&] { return (dir / "skin/picture.png").string(); },
         [&](const std::string& path) {
             // LoadPicture answers S_OK and leaves the pointer null, so a caller has to look at
             // the pointer as well. CxImage::Load answers false for the same path.
             IPicture* picture = nullptr;
             EXPECT_EQ(CZyTools::LoadPicture(nullptr, path.c_str(), 0, &picture), S_OK);
             EXPECT_EQ(picture, nullptr);
             CxImage image;
             EXPECT_FALSE(image.Load(path.c_str()));
         }},
        {"LanguageFile", [&] { return (dir / "lang/special.lang").string(); },
         [&](const std::string&) {
             const std::string before = g_Language->GetLanguage();
             g_Language->SetLanguage("special");
             // With no entry to find, GetString gives back the key itself.
             EXPECT_EQ(g_Language->GetString("language", "greeting"), "greeting");
             g_Language->language = before;
         }},
        {"IniFile", [&] { return (dir / "special.ini").string(); },
         [&](const std::string& path) { EXPECT_FALSE(CIniFile(path).ReadFile()); }},
        {"LogFile", [&] { return CFileLogHandler(LOG_ALL, (dir / "app").c_str(), 0, 0).CurrentFileName().str(); },
         [&](const std::string&) {
             // Built with the same arguments as the handler that place asked for its file name, so
             // publishing leads to the pipe or link; the record is lost and publish returns 0.
             CFileLogHandler handler(LOG_ALL, (dir / "app").c_str(), 0, 0);
             CLogRecord record;
             record.level = LOG_WARNING;
             record.message = "lost";
             EXPECT_EQ(handler.publish(record), 0);
         }},
    };
    // Opening a pipe for reading normally blocks until a writer opens it, and /dev/zero delivers
    // bytes without ever reaching an end of file.
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
    } kinds[] = {
        {"PipeWithoutWriter", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"LinkToDevZero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& reader : readers) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " " + kind.name);
            const std::string path = reader.place();
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            kind.make(path);
            // Needed in every round, since XulDocument expects exactly one box and the other
            // readers none.
            sarvo::ClearMessageBoxLog();
            // The default action of SIGALRM ends the whole process, so later rounds do not run
            // after a hang. alarm(0) cancels the countdown once the reader has returned.
            alarm(30);  // a reader that waits ends the test here
            reader.read(path);
            alarm(0);
            if (std::string(reader.name) != "XulDocument")
                EXPECT_TRUE(sarvo::MessageBoxLog().empty());
            // Removes the link and not the device behind it. The path must be free again, because
            // mkfifo and create_symlink both fail on a name that exists.
            std::filesystem::remove(path);
            holder.DeleteAllChildren();
        }
    }
}

}  // namespace
