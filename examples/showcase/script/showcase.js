// Handlers of the showcase: global functions named by the widgets' event
// attributes, each called with one array (count, null, then the event's values).

var showcase = {
    clicks: 0,
    sleeperAwake: false,
    favourite: false,
    skin: "default",
    language: "english"
};

// The text of a language key, with "\n" in the file read as a line break.
function text(key) {
    return String(LanguageStr(key)).replace(/\\n/g, "\n");
}

function say(message) {
    main.statusbar.status.SetText(message);
}

function onHello() {
    showcase.clicks++;
    say(text("_said_hello") + " " + showcase.clicks);
}

function onWake() {
    showcase.sleeperAwake = !showcase.sleeperAwake;
    var demo = main.body.demo;
    demo.sleeper.SetEnable(showcase.sleeperAwake);
    // A language key as caption keeps following the language.
    demo.wake.SetText(showcase.sleeperAwake ? "_wake_off" : "_wake");
    say(text(showcase.sleeperAwake ? "_woke" : "_slept"));
}

function onSleeper() {
    say(text("_sleeper_clicked"));
}

function onPlay() {
    say(text("_played"));
}

function onFavourite() {
    showcase.favourite = !showcase.favourite;
    say(text(showcase.favourite ? "_favourite_on" : "_favourite_off"));
}

function switchSkin(name, message) {
    if (showcase.skin != name) {
        showcase.skin = name;
        LoadSkin(name);
        loadSpinner();
    }
    say(text(message));
}

function onQuickMenu() {
    main.body.demo.menuBtn.PopUpMenu(main.quickMenu);
}

function onFavouriteItem() {
    onFavourite();
    main.quickMenu.favouriteItem.SetCheck(showcase.favourite);
}

function onSkinLight() { switchSkin("default", "_skin_now_light"); }
function onSkinDark() { switchSkin("dark", "_skin_now_dark"); }

function switchLanguage(name) {
    if (showcase.language != name) {
        showcase.language = name;
        RefreshLanguage(name);
    }
    say(text("_lang_now"));
    main.body.demo.langPick.SetCurSelByData(name);
}

// The language field's items carry the language names as their data.
function onLanguagePick(a) {
    switchLanguage(main.body.demo.langPick.GetData(a[2]));
}

function onFlavour(a) {
    say(text("_flavour_now") + " " + a[3]);
}

function onEnglish() { switchLanguage("english"); }
function onGerman() { switchLanguage("deutsch"); }

function onAbout() {
    main.Msg(text("_about_text"), text("_about_title"), 64);
}

function onPopup() {
    main.body.look.popBtn.PopWindow(popup);
    say(text("_popup_opened"));
}

function onPopupClose() {
    popup.Close();
}

function onNameChange(a) {
    say(text("_typed_name") + " " + a[2]);
}

function onSearchChange(a) {
    say(text("_typed_search") + " " + a[2]);
}

// Offered values outside 1 to 10 are refused or capped by the field itself.
function onQuantity(a) {
    say(text("_quantity_now") + " " + a[2]);
}

// The "Choices and texts" window.

var highlights = [
    { key: "_choices_yellow", colour: "rgb(255,236,140)" },
    { key: "_choices_mint", colour: "rgb(170,240,210)" },
    { key: "_choices_pink", colour: "rgb(255,196,220)" }
];

function onChoices() {
    choices.ShowModalLess();
}

function onChoicesClose() {
    choices.pick.spinner.Stop();
    choices.pick.animate.SetCheck(false);
    choices.Close();
}

// The "Pictures" window takes the choices window's place; its photographs
// are read the first time it opens.
var picturesRead = false;

function onPictures() {
    onChoicesClose();
    if (!picturesRead) {
        pictures.photos.Refresh();
        picturesRead = true;
    }
    pictures.ShowModalLess();
}

function onPicturesClose() {
    pictures.Close();
}

function onPhoto(a) {
    var path = a[2];
    pictures.photoState.SetText(path.substring(path.lastIndexOf("/") + 1));
}

// Every skin draws its own animation; the element's picture is a file, so a
// skin switch loads the new skin's one.
function loadSpinner() {
    choices.pick.spinner.LoadGif("skin/" + showcase.skin + "/spinner.gif");
    if (choices.pick.animate.GetCheck())
        choices.pick.spinner.Start();
}

function onAnimate(a) {
    if (a[2]) {
        choices.pick.spinner.Start();
        say(text("_choices_playing"));
    } else {
        choices.pick.spinner.Stop();
        say(text("_choices_stopped"));
    }
}

function onShowLink(a) {
    choices.texts.site.SetVisible(a[2] == 1);
    say(text(a[2] ? "_choices_link_shown" : "_choices_link_hidden"));
}

function onHighlight(a) {
    var chosen = highlights[a[2]];
    if (!chosen)
        return;
    choices.texts.fitted.SetBKColor(chosen.colour);
    say(text("_choices_picked") + " " + text(chosen.key) + ".");
}

// The "Lists" window: rows of [name, keep, kind, note, done, icon].
var listsFilled = false;
var fileRows = [
    ["report.txt", "true", "0", "draft", "100", "skin/default/file-text.png"],
    ["holiday.png", "false", "1", "", "64", "skin/default/file-image.png"],
    ["theme.ogg", "false", "2", "loop", "12", "skin/default/file-sound.png"],
    ["notes.txt", "true", "0", "", "38", ""],
    ["cover.png", "false", "1", "front", "90", "skin/default/file-image.png"],
];

function onLists() {
    if (!listsFilled) {
        for (var i = 0; i < fileRows.length; ++i) {
            lists.files.InsertItem(i, fileRows[i]);
            lists.files.SetItemData(i, { name: fileRows[i][0] });
        }
        listsFilled = true;
    }
    lists.ShowModalLess();
}

function onListsClose() {
    lists.Close();
}

function onFileClick(a) {
    var data = lists.files.GetItemData(a[2]);
    lists.listsState.SetText(data ? data.name : lists.files.GetText(a[2], 0));
}

function onFileColumn(a) {
    lists.listsState.SetText(lists.files.GetCurSel()[0] + " / " + lists.files.GetItemCount());
}

function onFileRight(a) {
    lists.files.InvertSelect();
}

function onFileDrop(a) {
    var path = a[2];
    var name = path.substring(path.lastIndexOf("/") + 1);
    var row = lists.files.GetItemCount();
    lists.files.InsertItem(row, [name, "false", "0", "", "0", ""]);
    lists.files.SetItemData(row, { name: path });
}

function onFilesRemove() {
    lists.files.DeleteItem(lists.files.GetCurSel());
}

// The "Progress and trims" window.

var job = { running: false, step: 2, pause: 40 };

function onWeb() {
    web.ShowModalLess();
}

function onWebClose() {
    web.Close();
}

function onBars() {
    bars.ShowModalLess();
}

function onBarsClose() {
    bars.Close();
}

// A worker thread fills both bars; its Sleeps leave the windows working.
function onJobStart() {
    if (job.running)
        return;
    job.running = true;
    bars.jobStart.SetEnable(false);
    bars.jobState.SetText("_bars_job_running");
    bars.barsStatus.barsState.SetText("_bars_state_busy");
    NewThread("runJob");
}

function runJob() {
    for (var pos = 0; pos <= 100; pos += job.step) {
        bars.job.SetPos(pos);
        bars.barsStatus.barsLoad.SetPos(pos);
        Sleep(job.pause);
    }
    bars.jobState.SetText("_bars_job_done");
    bars.barsStatus.barsState.SetText("_bars_state_idle");
    bars.jobStart.SetEnable(true);
    job.running = false;
}

// Slider positions are milliseconds of an 80-minute time line.
function clock(ms) {
    var seconds = Math.floor(ms / 1000);
    var two = function (n) { return (n < 10 ? "0" : "") + n; };
    return two(Math.floor(seconds / 60)) + ":" + two(seconds % 60);
}

function onTrimMoved(a) {
    bars.trim.SetMidText(clock(a[2]));
    bars.trimAt.SetText(clock(a[2]));
}

// The kept spans, as "Kept: 00:40-01:20, ..." in the status bar.
function showSpans() {
    var range = bars.trim.GetSelectRange();
    var spans = [];
    for (var i = 1; i + 1 < range.length; i += 2)
        spans.push(clock(range[i]) + "-" + clock(range[i + 1]));
    bars.barsStatus.barsSpans.SetText(spans.length ? text("_bars_spans") + " " + spans.join(", ")
                                                   : text("_bars_no_spans"));
}

// A mark's time is written at it: a span's start after the mark, its end before.
function onMarkStart() {
    var pos = bars.trim.GetPos();
    bars.trim.setstartpos(pos);
    bars.trim.SetPosText(pos, 2, clock(pos));
    showSpans();
}

function onMarkEnd() {
    var pos = bars.trim.GetPos();
    bars.trim.setendpos(pos);
    bars.trim.SetPosText(pos, 0, clock(pos));
    showSpans();
}

function onMinimize() {
    main.Minimize();
}

function onQuit() {
    main.Close();
}

// A file on the command line, or handed over by a later start of the single
// instance (sarvo-run --single-instance showcase -- FILE).
function OpenDocumentFile(a) {
    if (typeof Print == "function")
        Print("showcase: opened " + a[2]);
    say(a[2]);
}
