function OpenDocumentFile(a) {
    Print("open " + a[2]);
}

Print("ready");
