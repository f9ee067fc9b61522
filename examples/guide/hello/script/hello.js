// Event functions: each element's onclick names one of them.
var clicks = 0;

function onHello() {
    clicks++;
    main.body.status.SetText(LanguageStr("_said_hello") + " " + clicks);
}

// The second window was made hidden with the document; show it beside this one.
function onMore() { second.ShowModalLess(); }
function onOk() { second.HideWindow(); }

function onLight() { LoadSkin("default"); }
function onDark() { LoadSkin("dark"); }

function onEnglish() { RefreshLanguage("english"); }
function onGerman() { RefreshLanguage("deutsch"); }

function onQuit() { main.Close(); }
