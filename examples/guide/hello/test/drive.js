Test.Click("main.body.hello");
Test.Equal(Test.Text("main.body.status"), "Hello! Clicks so far: 1", "a click reaches the script");

Test.Click("main.body.more");
Test.Check(Test.Visible("second"), "More opens the second window");
Test.Click("second.note.ok");
Test.Check(!Test.Visible("second"), "OK hides it again");

Test.Click("main.body.german");
Test.Equal(Test.Text("main.body.hello"), "Hallo sagen", "captions follow the language");

var body = Test.Rect("main.body");
Test.Equal(Test.Pixel(body[0] + 4, body[1] + 4), "#fafafa", "the light skin's panel");
Test.Click("main.body.dark");
Test.Equal(Test.Pixel(body[0] + 4, body[1] + 4), "#282830", "the dark skin's panel");

// The title bar's buttons have no objects: aim at the close button by its place in the bar.
Test.Click("main.caption", 342, 15);
Test.Check(!Test.Visible("main"), "the close button ends the application");
