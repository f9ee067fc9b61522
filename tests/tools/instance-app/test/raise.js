// Minimises the window, then waits (on the real clock) for another start to bring it back.
main.Minimize();
Test.Check(!Test.Visible("main"), "the window is minimised");
Print("minimized");
var back = false;
for (var i = 0; i < 1000 && !back; ++i) {
    Sleep(10);
    Test.Wait(10);
    back = Test.Visible("main");
}
Test.Check(back, "another start restored the window");
Print(back ? "restored" : "still minimized");
