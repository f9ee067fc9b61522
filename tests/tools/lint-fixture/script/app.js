function onOk()
{
    main.ok.SetImage("scriptpic.png");
    main.ok.SetText(LanguageStr("_script_key"));
    if (main.ok {
}
