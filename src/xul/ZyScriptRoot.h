#pragma once
// An engine object kept alive, and its pointer kept right across moving
// collections, for as long as this holder lives. Holders are never copied
// or moved: the engine traces the holder's own slot.

class JSObject;

class ZyScriptRoot {
public:
    explicit ZyScriptRoot(JSObject* object);
    ~ZyScriptRoot();
    ZyScriptRoot(const ZyScriptRoot&) = delete;
    ZyScriptRoot& operator=(const ZyScriptRoot&) = delete;

    JSObject* Get() const { return m_object; }

private:
    JSObject* m_object;
};
