// A test of the showcase for sarvo-run's driver:
//   sarvo-run build/examples/showcase --drive examples/showcase/test/drive.js
// Every widget is found by the path the showcase's own script uses, and every
// click, key and wheel turn goes through the display as a user's would.

var status = "main.statusbar.status";

// "#rrggbb" as numbers, to compare colours loosely: skins are drawn pictures.
function rgb(hex) {
    return { r: parseInt(hex.substr(1, 2), 16), g: parseInt(hex.substr(3, 2), 16), b: parseInt(hex.substr(5, 2), 16) };
}

Test.Equal(Test.Text(status), "Ready. Try the buttons, the skins and the languages.", "the status line starts ready");

Test.Equal(Test.Text("main.body.demo.hello"), "Say hello", "the hello button has its English caption");
Test.Click("main.body.demo.hello");
Test.Click("main.body.demo.hello");
Test.Equal(Test.Text(status), "Hello from the script! Clicks so far: 2", "\"Say hello\" counts its clicks");

// The disabled button takes no click until "Enable" wakes it.
Test.Check(!Test.Enabled("main.body.demo.sleeper"), "the sleeper starts disabled");
Test.Click("main.body.demo.sleeper");
Test.Equal(Test.Text(status), "Hello from the script! Clicks so far: 2", "a click on a disabled button does nothing");
Test.Click("main.body.demo.wake");
Test.Check(Test.Enabled("main.body.demo.sleeper"), "\"Enable\" wakes the sleeper");
Test.Equal(Test.Text("main.body.demo.wake"), "Disable", "the wake button now offers the opposite");
Test.Click("main.body.demo.sleeper");
Test.Equal(Test.Text(status), "You clicked the button that was asleep.", "the woken button runs its handler");

// A point of the light-skin button that shows its face, not its caption.
var light = Test.Rect("main.body.look.skinLight");
var face = rgb(Test.Pixel(light[0] + 8, light[1] + 16));
Test.Check(face.b > face.r + 60, "the default skin draws the button blue");
Test.Click("main.body.look.skinDark");
Test.Equal(Test.Text(status), "Skin: dark graphite.", "the dark skin is announced");
face = rgb(Test.Pixel(light[0] + 8, light[1] + 16));
Test.Check(Math.abs(face.b - face.r) < 30 && face.g < 120, "the dark skin draws the same button grey");

Test.Click("main.body.look.langGerman");
Test.Equal(Test.Text("main.body.demo.hello"), "Hallo sagen", "German captions follow the language");
Test.Equal(Test.Text("main.statusbar.quit"), "Beenden", "so does the quit button");
Test.Equal(Test.Text("main"), "Sarvo-Schaufenster", "and the window title");

// "Popup" opens the second window just under its button; its OK hides it.
Test.Click("main.body.look.popBtn");
var button = Test.Rect("main.body.look.popBtn"), opened = Test.Rect("popup");
Test.Check(Test.Visible("popup"), "the pop-up window is shown");
Test.Equal([opened[0], opened[1]], [button[0], button[1] + button[3] + 2], "it opens under its button");
Test.Click("popup.popupClose");
Test.Check(!Test.Visible("popup"), "its OK hides it again");

// Buttons light up under the pointer once the display reports the hover.
var about = Test.Rect("main.body.look.about");
var plain = rgb(Test.Pixel(about[0] + 50, about[1] + 6));
Test.Hover("main.body.look.about");
Test.Wait(50);
var lit = rgb(Test.Pixel(about[0] + 50, about[1] + 6));
Test.Check(lit.r + lit.g + lit.b > plain.r + plain.g + plain.b + 30, "a button lights up under the pointer");

// The About box is a message box: answered and recorded on the headless display.
Test.Click("main.body.look.about");
var boxes = Test.MessageBoxes();
Test.Equal(boxes.length ? boxes[boxes.length - 1].caption : null, "Über Sarvo", "About shows its box");

// "Balken" opens the bars window; a release on the slider puts the thumb
// under the pointer, and the script writes its time and the marked span.
Test.Click("main.statusbar.barsBtn");
Test.Check(Test.Visible("bars"), "the bars window is shown");
Test.Equal(Test.Text("bars.trimAt"), "00:00", "the thumb starts at the time line's start");
Test.Drag("bars.trim", 100, 0);
var at = Test.Text("bars.trimAt");
Test.Check(at > "40:00" && at < "80:00", "the thumb's time follows the release right of the middle: " + at);
Test.Click("bars.markStart");
Test.Equal(Test.Text("bars.barsStatus.barsSpans"), "Behalten: " + at + "-80:00", "\"Anfang\" keeps the rest from the thumb");
Test.Click("bars.barsClose");
Test.Check(!Test.Visible("bars"), "its Close hides it");

Test.Click("main.statusbar.quit");
Test.Check(!Test.Visible("main"), "Quit closes the window");
