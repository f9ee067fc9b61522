/*
 * Runs a SpiderMonkey engine for the application and ties script objects to native widgets.
 * Start-up makes the context, then the global object and its realm, then registers the native
 * classes; after that, script text, files and named handlers can run. A link table pairs a widget
 * with its one object and steers both tracing and clean-up. The context belongs to the thread that
 * made it, so event calls from other threads are carried over to that thread. Widgets finalized by
 * the collector are queued and deleted when the outermost entry ends.
 */
#include "script/CJavaScript.h"


#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "frame/Sarvo.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "script/JSGlobalFunctions.h"
#include "script/JSRegister.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "script/ZyScriptClassTable.h"
#include "script/ZyScriptClasses.h"
#include "script/ZyScriptWorker.h"
#include "script/ZySelfHostedCache.h"
#include "xul/CZyWidget.h"
#include "xul/ZyScriptLink.h"

namespace {

JSClass global_class = {"global_class",     JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps,
                        JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,    JS_NULL_OBJECT_OPS};

constexpr uint32_t kHeapLimit = 0x2000000;

// Names of properties and functions are UTF-8 text like every other string.
bool Utf8Id(JSContext* cx, const char* name, JS::MutableHandleId id) {
    JS::RootedString s(cx, ZyScriptArgs::NewString(cx, name));
    return s && JS_StringToId(cx, s, id);
}

// Finds the name on target or its prototype chain and calls it with target as this. A missing name
// yields undefined, whose call fails like any other. On false an exception may be pending, which
// the caller has to report or clear.
bool CallByName(JSContext* cx, JS::HandleObject target, const char* name, const JS::HandleValueArray& args,
                JS::MutableHandleValue rval) {
    JS::RootedId id(cx);
    JS::RootedValue fval(cx);
    if (!Utf8Id(cx, name, &id) || !JS_GetPropertyById(cx, target, id, &fval)) return false;
    return JS_CallFunctionValue(cx, target, fval, args, rval);
}

}  // namespace

// Everything the host keeps beside the three pointers of its interface.
class CJavaScript::Impl : public ZyScriptLink {
public:
    // host is a plain pointer to the CJavaScript that created this Impl. Copies of that host share
    // the Impl, so the first host must outlive them.
    explicit Impl(CJavaScript* host) : host(host) {}

    // What is known of a widget's object. obj is a raw pointer that the collector callbacks below
    // rewrite or clear. hasPrivate tells that slot 0 of the object points back to the widget;
    // links made by LinkWidget leave that slot alone.
    struct Link {
        JSObject* obj = nullptr;
        bool hasPrivate = true;
    };

    CJavaScript* host;
    bool started = false;  // JS_Init ran in this process
    // Atomic because Call reads it on other threads before it hands its work over.
    std::atomic<bool> running{false};
    bool inRealm = false;
    JS::Realm* oldRealm = nullptr;
    std::thread::id uiThread;

    // Classes whose reserved slot 0 holds a private pointer, their
    // prototypes, and which of them stand for widgets.
    std::unordered_set<const JSClass*> privateClasses;
    std::unordered_set<const JSClass*> widgetClasses;
    std::unordered_map<const JSClass*, JSObject*> prototypes;
    JSObject* widgetPrototype = nullptr;

    std::unordered_map<CZyWidget*, Link> links;
    // Addresses of slots owned by callers. Each must stay valid until RemoveRoot or DestoryEngine,
    // because the collector reads and rewrites the pointer in it.
    std::unordered_set<JSObject**> roots;
    // Widgets whose objects the collector has taken. They wait here because deleting a widget in
    // the middle of a collection could reach back into the engine.
    std::vector<CZyWidget*> finalized;

    int depth = 0;
    // Decides whether a pending exception is shown or silently cleared; Entry sets it for the
    // length of a call.
    bool mainContext = true;
    int workerDepth = 0;

    // The event call on the user-interface thread: the one place its array
    // is built and its error box shown.
    bool RunEvent(const std::string& name, const std::vector<ZyScriptValue>& values, JS::Value* result);
    JS::Value ToValue(const ZyScriptValue& value);
    // The event call from any thread; result is set only on the interface thread.
    bool Call(const std::string& name, std::vector<ZyScriptValue> values, JS::Value* result);

    // The widgets' link (ZyScriptLink).
    bool CallEvent(const std::string& handler, std::vector<ZyScriptValue> values) override {
        return Call(handler, std::move(values), nullptr);
    }
    // AddObject makes the object reachable as a property of parent, or of the global object, under
    // the widget's name. SetPrivate then enters the pair in the link table. Null means that the
    // engine is not running, the class is unknown or the object could not be made.
    JSObject* NewWidgetObject(CZyWidget* widget, ZyScriptClass cls, JSObject* parent) override {
        const JSClass* jsClass = ZyScriptClassTable::Find(cls);
        if (!widget || !jsClass || !host->IsRunning()) return nullptr;
        JSObject* obj = host->AddObject(parent, widget->name.c_str(), jsClass, nullptr, 0, nullptr, nullptr);
        if (obj) host->SetPrivate(obj, widget);
        return obj;
    }
    void BindProduct(CZyWidget* root) override { JSRegister::BindProduct(root); }
    void AddRoot(JSObject** slot) override { host->AddRoot(slot); }
    void RemoveRoot(JSObject** slot) override { host->RemoveRoot(slot); }
    void RunFile(const std::string& path) override { host->LoadFile(path.c_str()); }
    JSContext* Context() override { return host->IsRunning() ? host->context : nullptr; }
    JSObject* Global() override { return host->IsRunning() ? host->GetGlobalObject() : nullptr; }

    // A widget keeps its object alive unless script owns it and it has no parent. In that one case
    // the roles are reversed: the object's death leads to the widget's deletion.
    static bool Strong(const CZyWidget* w) { return !(w->ownedByScript && w->parent == nullptr); }

    // Reports the roots to the collector by address, so that a moving collection can rewrite the
    // stored pointers. Links that are not strong are left out, otherwise their objects could never
    // be collected; UpdateWeak looks after them.
    static void Trace(JSTracer* trc, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (self->host->global) JS::TraceRoot(trc, &self->host->global, "global");
        for (auto& [cls, proto] : self->prototypes) JS::TraceRoot(trc, &proto, "prototype");
        JS::TraceRoot(trc, &self->widgetPrototype, "JSWidget prototype");
        for (JSObject** slot : self->roots)
            if (*slot) JS::TraceRoot(trc, slot, "root");
        for (auto& [widget, link] : self->links) {
            if (!Strong(widget)) continue;
            JS::TraceRoot(trc, &link.obj, "widget link");
            JS::TraceRoot(trc, &widget->scriptObject, "widget object");
        }
    }

    // Runs after marking for the links that Trace passed over. A pointer to a moved object is
    // corrected, one to a dead object becomes null. The table row itself stays, because Finalize
    // still has to find the widget through it.
    static void UpdateWeak(JSTracer* trc, void* data) {
        auto* self = static_cast<Impl*>(data);
        for (auto& [widget, link] : self->links) {
            if (Strong(widget)) continue;
            if (link.obj) JS_UpdateWeakPointerAfterGCUnbarriered(trc, &link.obj);
            if (widget->scriptObject) JS_UpdateWeakPointerAfterGCUnbarriered(trc, &widget->scriptObject);
        }
    }

    void DetachWidget(JSObject* obj, CZyWidget* widget) override {
        // obj is trusted only through the link: an unregistered pointer may be stale.
        auto it = links.find(widget);
        if (it == links.end()) return;
        Link link = it->second;
        links.erase(it);
        // Script may hold the object longer than the widget lives. With the slot emptied GetWidget
        // returns null for it, not a pointer to a deleted widget. A slot that already names
        // another widget is left alone.
        if (link.hasPrivate && link.obj && host->GetPrivate(link.obj) == widget)
            JS::SetReservedSlot(link.obj, 0, JS::UndefinedValue());
    }

    // Called for an object that is being collected, so it edits the tables and queues the widget
    // but deletes nothing. The pointer in the slot serves only as a lookup key until the link
    // confirms it. If the widget has another object by now, the dying one changes nothing.
    void Finalize(JSObject* obj) {
        if (!privateClasses.count(JS::GetClass(obj))) return;
        auto* widget = JS::GetMaybePtrFromReservedSlot<CZyWidget>(obj, 0);
        if (!widget) return;
        auto it = links.find(widget);
        // A null link means the weak update already found this object dead.
        if (it == links.end() || (it->second.obj != obj && it->second.obj != nullptr)) return;
        links.erase(it);
        if (widget->scriptObject == obj) widget->scriptObject = nullptr;
        // A widget with a parent, or one that script does not own, outlives its object and is not
        // queued.
        if (widget->ownedByScript && widget->parent == nullptr) finalized.push_back(widget);
    }

    // One entry into the engine from the library; the outermost one deletes
    // what the collector finalized meanwhile.
    class Entry {
    public:
        Entry(Impl& impl, bool main) : impl(impl), savedMain(impl.mainContext) {
            ++impl.depth;
            impl.mainContext = main;
        }
        ~Entry() {
            // The reporting mode is restored before any widget is deleted, so destructors run
            // under the outer setting. Nested entries only lower depth; the widgets wait for the
            // one that reaches 0.
            impl.mainContext = savedMain;
            if (--impl.depth == 0) impl.host->FlushFinalizedWidgets();
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        Impl& impl;
        bool savedMain;
    };

    bool OnUiThread() const { return std::this_thread::get_id() == uiThread; }
};

// The host built here is the one Impl refers to; copies take over the three pointers as they are
// at that moment and share the Impl.
CJavaScript::CJavaScript() : impl(std::make_shared<Impl>(this)) {}

CJavaScript::CJavaScript(const CJavaScript& other)
    : runtime(other.runtime), context(other.context), global(other.global), impl(other.impl) {}

CJavaScript& CJavaScript::operator=(const CJavaScript& other) {
    runtime = other.runtime;
    context = other.context;
    global = other.global;
    impl = other.impl;
    return *this;
}

CJavaScript::~CJavaScript() = default;

// A copy shares the engine; the global object the collector keeps up to
// date is the first host's.
JSObject* CJavaScript::GetGlobalObject() const { return impl->host->global; }

// context is this host's own field, so a copy taken before start-up says false even when the
// shared engine runs.
bool CJavaScript::IsRunning() const { return impl->running && context && impl->host->global; }

std::vector<std::string> CJavaScript::ClassNames() const {
    std::vector<std::string> names;
    for (const auto& entry : impl->prototypes) names.emplace_back(entry.first->name);
    return names;
}

bool CJavaScript::ReportsErrors() const { return impl->mainContext; }

bool CJavaScript::InWorkerCall() const { return impl->workerDepth > 0; }

static void WarningReporter(JSContext* cx, JSErrorReport* report) {
    // Warnings reach the common reporter, which returns without showing them.
    CJavaScript::my_ErrorReporter(cx, report ? report->message().c_str() : nullptr, report);
}

int CJavaScript::InitializeRuntime_local(long heapLimitBytes, int stackChunkSize) {
    // The stack chunk size sized the old interpreter stack; the engine now
    // manages its own stack and has no such setting.
    (void)stackChunkSize;
    // started stays true after DestoryEngine, because SpiderMonkey cannot be initialised again in
    // a process once it was shut down. A second start is therefore refused with 1, the failure
    // value.
    if (impl->running || impl->started) return 1;
    if (!JS_Init()) return 1;
    impl->started = true;
    // A limit of 0 or less selects kHeapLimit, 0x2000000 bytes or 32 MiB. Larger requests are cut
    // to the biggest value 32 bits can hold.
    uint32_t limit = heapLimitBytes > 0 ? static_cast<uint32_t>(std::min<long>(heapLimitBytes, UINT32_MAX)) : kHeapLimit;
    context = ZySelfHostedCache::NewContext(limit);
    if (!context) return 1;
    runtime = JS_GetRuntime(context);
    // The thread that runs this line becomes the user-interface thread for every later call.
    impl->uiThread = std::this_thread::get_id();
    JS::SetWarningReporter(context, WarningReporter);
    // Widgets hold their objects in plain fields read without barriers; an
    // atomic collection keeps those reads safe.
    JS_SetGCParameter(context, JSGC_INCREMENTAL_GC_ENABLED, 0);
    // Both callbacks keep the raw Impl pointer, so Impl has to live until DestoryEngine removes
    // them.
    JS_AddExtraGCRootsTracer(context, Impl::Trace, impl.get());
    JS_AddWeakPointerZonesCallback(context, Impl::UpdateWeak, impl.get());
    return 0;
}

int CJavaScript::CreateGlobalClass(const JSClass* globalClass, int standardClasses) {
    if (!context || impl->host->global || !globalClass || !(globalClass->flags & JSCLASS_IS_GLOBAL)) return 1;
    JS::RealmOptions options;
    JS::RootedObject g(context, JS_NewGlobalObject(context, globalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!g) {
        JS_ClearPendingException(context);
        return 1;
    }
    // The realm stays entered until DestoryEngine, which is why the other methods enter none of
    // their own.
    impl->oldRealm = JS::EnterRealm(context, g);
    impl->inRealm = true;
    global = g;
    impl->host->global = g;
    // Set before the standard classes and functions are added, because AddFunction refuses to work
    // while the engine is not running. A return of 1 from the steps below therefore still leaves a
    // running engine with a global object.
    impl->running = true;
    g_ScriptLink = impl.get();
    if (standardClasses && !JS::InitRealmStandardClasses(context)) {
        JS_ClearPendingException(context);
        return 1;
    }
    if (AddFunction(nullptr, JSGlobalFunctions::Table()) != 0) return 1;
    return 0;
}

// Returns 0 on every path; IsRunning tells whether the engine came up.
int CJavaScript::InitializeEngine() {
    if (impl->running || impl->started) return 0;
    if (InitializeRuntime_local(kHeapLimit, 16384) != 0) {
        std::fprintf(stderr, "sarvo: the script engine could not be started\n");
        return 0;
    }
    // A failure after the global object was made is tolerated and the classes are still
    // registered; only a missing global object ends the start-up.
    if (CreateGlobalClass(&global_class, 1) != 0 && !global) {
        std::fprintf(stderr, "sarvo: the script engine has no global object\n");
        return 0;
    }
    ZyScriptClasses::RegisterAll(*this);
    return 0;
}

int CJavaScript::AddFunction(JSObject* target, const JSFunctionSpec* functions) {
    if (!IsRunning() || !functions) return 1;
    Impl::Entry entry(*impl, true);
    JS::RootedObject obj(context, target ? target : GetGlobalObject());
    if (!JS_DefineFunctions(context, obj, functions)) {
        HandlePendingException(context);
        return 1;
    }
    return 0;
}

// Tests start itself too, so the JSWidget prototype counts as its own descendant. A wanted
// prototype not yet known gives false.
static bool ProtoChainHas(JSContext* cx, JSObject* start, JSObject* wanted) {
    if (!wanted) return false;
    JS::RootedObject obj(cx, start);
    while (obj) {
        if (obj == wanted) return true;
        JS::RootedObject next(cx);
        if (!JS_GetPrototype(cx, obj, &next)) {
            JS_ClearPendingException(cx);
            return false;
        }
        obj = next;
    }
    return false;
}

JSObject* CJavaScript::AddClass(JSObject* target, JSObject* parentProto, const JSClass* clasp, JSNativeCtor ctor,
                                unsigned nargs, const JSPropertySpec* ps, const JSFunctionSpec* fs, const JSPropertySpec* staticPs,
                                const JSFunctionSpec* staticFs) {
    if (!IsRunning() || !clasp) return nullptr;
    Impl::Entry entry(*impl, true);
    JS::RootedObject obj(context, target ? target : GetGlobalObject());
    JS::RootedObject parent(context, parentProto);
    JS::RootedObject proto(context,
                           JS_InitClass(context, obj, parent, clasp, ctor, nargs, ps, fs, staticPs, staticFs));
    if (!proto) {
        HandlePendingException(context);
        return nullptr;
    }
    // Only a class with at least one reserved slot can hold a private pointer; the private-pointer
    // methods check this set before they touch slot 0.
    if (JSCLASS_RESERVED_SLOTS(clasp) >= 1) impl->privateClasses.insert(clasp);
    impl->prototypes[clasp] = proto;
    // The first class named JSWidget supplies the prototype that marks widget classes. Classes
    // added earlier are not tested again, so JSWidget has to be registered before the classes that
    // derive from it.
    if (!impl->widgetPrototype && std::strcmp(clasp->name, "JSWidget") == 0) impl->widgetPrototype = proto;
    if (impl->privateClasses.count(clasp) && ProtoChainHas(context, proto, impl->widgetPrototype))
        impl->widgetClasses.insert(clasp);
    return proto;
}

JSObject* CJavaScript::NewObject(JSObject* parent, const JSClass* clasp, JSObject* proto) {
    (void)parent;  // objects have no parent link any more
    if (!IsRunning() || !clasp) return nullptr;
    Impl::Entry entry(*impl, true);
    JS::RootedObject p(context, proto);
    // Without a given prototype the one registered for the class is used, and failing that the
    // engine's default. The object returned is a bare pointer: the caller must root it before
    // further engine work that can collect.
    if (!p) {
        auto it = impl->prototypes.find(clasp);
        if (it != impl->prototypes.end()) p = it->second;
    }
    JSObject* obj = p ? JS_NewObjectWithGivenProto(context, clasp, p) : JS_NewObject(context, clasp);
    if (!obj) HandlePendingException(context);
    return obj;
}

JSObject* CJavaScript::AddObject(JSObject* parent, const char* name, const JSClass* clasp, JSObject* proto,
                                 unsigned attrs, const JSFunctionSpec* fs, const JSPropertySpec* ps) {
    if (!IsRunning() || !name) return nullptr;
    Impl::Entry entry(*impl, true);
    JS::RootedObject target(context, parent ? parent : GetGlobalObject());
    JS::RootedObject obj(context);
    // Without a class a plain object is made and proto is not used.
    if (clasp) {
        obj = NewObject(nullptr, clasp, proto);
    } else {
        obj = JS_NewPlainObject(context);
    }
    if (!obj) return nullptr;
    JS::RootedId id(context);
    if (!Utf8Id(context, name, &id) || !JS_DefinePropertyById(context, target, id, obj, attrs)) {
        HandlePendingException(context);
        return nullptr;
    }
    if (ps && !JS_DefineProperties(context, obj, ps)) {
        HandlePendingException(context);
        return nullptr;
    }
    if (fs && !JS_DefineFunctions(context, obj, fs)) {
        HandlePendingException(context);
        return nullptr;
    }
    return obj;
}

bool CJavaScript::SetPrivate(JSObject* obj, void* data) {
    if (!IsRunning() || !obj || !impl->privateClasses.count(JS::GetClass(obj))) return true;
    if (impl->widgetClasses.count(JS::GetClass(obj))) {
        // A widget's object leads to its widget only through the link table,
        // which the widget form of SetPrivate fills.
        if (data) {
            std::fprintf(stderr, "sarvo: SetPrivate of a %s object needs the widget itself (CZyWidget*)\n",
                         JS::GetClass(obj)->name);
            return true;
        }
        // Clearing goes through the widget form, so that the link is dropped together with the
        // slot.
        return SetPrivate(obj, static_cast<CZyWidget*>(nullptr));
    }
    JS::SetReservedSlot(obj, 0, data ? JS::PrivateValue(data) : JS::UndefinedValue());
    return true;
}

// Keeps the pairing one to one. Say object A holds widget 1 and object B holds widget 2:
// SetPrivate(A, widget 2) drops the link of widget 1, empties B's slot, then writes A's slot and
// the new link. Objects of other classes go to the untyped form, which stores the pointer without
// a link. The result is true even when nothing was done.
bool CJavaScript::SetPrivate(JSObject* obj, CZyWidget* widget) {
    if (!IsRunning() || !obj || !impl->privateClasses.count(JS::GetClass(obj))) return true;
    if (!impl->widgetClasses.count(JS::GetClass(obj))) return SetPrivate(obj, static_cast<void*>(widget));
    if (CZyWidget* old = GetWidget(obj)) {
        auto it = impl->links.find(old);
        // The former widget may already be deleted, so its pointer is only used as a key and never
        // followed.
        if (it != impl->links.end() && it->second.obj == obj) impl->links.erase(it);
    }
    if (!widget) {
        JS::SetReservedSlot(obj, 0, JS::UndefinedValue());
        return true;
    }
    // One object per widget: an older object of this widget is detached.
    auto it = impl->links.find(widget);
    if (it != impl->links.end()) {
        if (it->second.hasPrivate && it->second.obj && it->second.obj != obj &&
            GetPrivate(it->second.obj) == widget)
            JS::SetReservedSlot(it->second.obj, 0, JS::UndefinedValue());
        impl->links.erase(it);
    }
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(widget));
    impl->links[widget] = Impl::Link{obj, true};
    return true;
}

void* CJavaScript::GetPrivate(JSObject* obj) {
    if (!IsRunning() || !obj || !impl->privateClasses.count(JS::GetClass(obj))) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<void>(obj, 0);
}

CZyWidget* CJavaScript::GetWidget(JSObject* obj) {
    // The class test comes before the cast: a private pointer in an object of another class must
    // not be read as a widget.
    if (!IsRunning() || !obj || !impl->widgetClasses.count(JS::GetClass(obj))) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<CZyWidget>(obj, 0);
}

// Links an object whose slot 0 is not to be written, hence hasPrivate is false. An earlier link
// that did write the slot is undone first, so that object stops naming the widget. A null obj just
// removes the link.
void CJavaScript::LinkWidget(CZyWidget* widget, JSObject* obj) {
    if (!IsRunning() || !widget) return;
    auto it = impl->links.find(widget);
    if (it != impl->links.end() && it->second.hasPrivate) SetPrivate(it->second.obj, static_cast<CZyWidget*>(nullptr));
    if (obj)
        impl->links[widget] = Impl::Link{obj, false};
    else
        impl->links.erase(widget);
}

// The roots tracer runs in full collections only: a minor collection moves
// nursery objects by the store buffer, which must therefore hold each slot
// while it names a nursery object (what JS::Heap does for its own pointer).
void CJavaScript::AddRoot(JSObject** slot) {
    // A slot given twice is registered once, so a single RemoveRoot ends it.
    if (!IsRunning() || !slot || !impl->roots.insert(slot).second) return;
    if (*slot) JS::HeapObjectPostWriteBarrier(slot, nullptr, *slot);
}

void CJavaScript::RemoveRoot(JSObject** slot) {
    // Withdraws the slot from the store buffer as well. This must happen before the slot's memory
    // is released, or the collector would go on reading it. An unregistered slot is not
    // dereferenced.
    if (impl->roots.erase(slot) && *slot) JS::HeapObjectPostWriteBarrier(slot, *slot, nullptr);
}

bool CJavaScript::HasRoot(JSObject** slot) const { return impl->roots.count(slot) != 0; }

void CJavaScript::HandlePendingException(JSContext* cx) {
    if (!cx || !JS_IsExceptionPending(cx)) return;
    if (!ReportsErrors()) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::ExceptionStack stack(cx);
    // The exception is taken off the context first, because building the report may run script
    // code, such as the toString of a thrown object, and that needs a context without a pending
    // exception.
    if (!JS::StealPendingExceptionStack(cx, &stack)) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        return;
    }
    JS_ClearPendingException(cx);
    my_ErrorReporter(cx, builder.toStringResult().c_str(), builder.report());
}

void CJavaScript::my_ErrorReporter(JSContext* cx, const char* message, JSErrorReport* report) {
    (void)cx;
    (void)message;
    if (!report || report->isWarning()) return;
    std::string prefix;
    if (report->filename) prefix = std::string(report->filename) + ":";
    std::string text = prefix + "\nline:" + std::to_string(report->lineno) + ": ";
    const char* msg = report->message().c_str();
    text += "\n";
    text += msg ? msg : "";
    MessageBox(nullptr, text.c_str(), "Script Error", MB_OK);
}

// Runs text as UTF-8 script with error reporting switched off, so an exception is cleared without
// a message box. The return value is true in every case and says nothing about the script.
bool CJavaScript::RunScript(const char* text, JSObject* scope, JS::Value* result) {
    if (!IsRunning() || !text) return true;
    Impl::Entry entry(*impl, false);
    JS::CompileOptions opts(context);
    opts.setFileAndLine("", 0);
    JS::SourceText<mozilla::Utf8Unit> src;
    if (!src.init(context, text, std::strlen(text), JS::SourceOwnership::Borrowed)) {
        HandlePendingException(context);
        return true;
    }
    JS::RootedValue rv(context);
    bool ok;
    if (!scope || scope == GetGlobalObject()) {
        ok = JS::Evaluate(context, opts, src, &rv);
    } else {
        // A scope other than the global object is put on the environment chain: names are looked
        // up there first, then in the global object. The engine needs the script compiled with
        // this option to run it on such a chain.
        opts.setNonSyntacticScope(true);
        JS::RootedScript script(context, JS::Compile(context, opts, src));
        JS::RootedObjectVector chain(context);
        ok = script && chain.append(scope) && JS_ExecuteScript(context, chain, script, &rv);
    }
    if (!ok) HandlePendingException(context);
    if (result) *result = rv;
    return true;
}

bool CJavaScript::RunScript(const char* text) { return RunScript(text, nullptr, nullptr); }

bool CJavaScript::LoadFile(const char* path) {
    if (!IsRunning() || !path) return true;
    // The old compile-and-go and fixed-variable options are how the engine
    // always works now; there is nothing to add and restore.
    // Anything but a regular file of sane size is skipped like a missing one.
    constexpr size_t kMaxScriptBytes = size_t(64) << 20;
    const std::optional<std::string> text = sarvo::ReadRegularFile(sarvo::ToNativePath(path), kMaxScriptBytes);
    if (!text) return true;
    // Unlike in RunScript, errors in a file are shown; the path and the first line number given
    // below appear in the error box.
    Impl::Entry entry(*impl, true);
    JS::CompileOptions opts(context);
    opts.setFileAndLine(path, 1);
    JS::SourceText<mozilla::Utf8Unit> src;
    JS::RootedScript script(context);
    if (src.init(context, text->data(), text->size(), JS::SourceOwnership::Borrowed))
        script = JS::Compile(context, opts, src);
    // One branch serves both failures, as script stays null when the source cannot be set up or
    // does not compile.
    if (!script) {
        HandlePendingException(context);
        return true;
    }
    JS::RootedValue rv(context);
    if (!JS_ExecuteScript(context, script, &rv)) HandlePendingException(context);
    return true;
}

bool CJavaScript::CallFunction(const char* name, JSObject* obj, unsigned argc, JS::Value* argv, JS::Value* result) {
    if (!IsRunning() || !name) return false;
    Impl::Entry entry(*impl, true);
    JS::RootedObject target(context, obj ? obj : GetGlobalObject());
    // The arguments are copied into a rooted vector, because the lookup and the call can collect
    // and move the objects they refer to.
    JS::RootedValueVector args(context);
    for (unsigned i = 0; i < argc; ++i) {
        if (!args.append(argv[i])) {
            HandlePendingException(context);
            return false;
        }
    }
    JS::RootedValue rv(context);
    bool ok = CallByName(context, target, name, args, &rv);
    if (!ok) HandlePendingException(context);
    if (result) *result = rv;
    return ok;
}

bool CJavaScript::CallFunction(const char* name, JSObject* obj, JS::Value* result, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = CallFunctionV(name, obj, result, format, args);
    va_end(args);
    return ok;
}

bool CJavaScript::CallFunctionV(const char* name, JSObject* obj, JS::Value* result, const char* format,
                                va_list ap) {
    (void)obj;  // handlers are always global functions
    if (!name || !*name) return false;
    if (!format) format = "";
    std::vector<ZyScriptValue> values;
    // Script text gets no values, so none are taken from the list.
    if (!std::strchr(name, '(')) {
        // Each letter takes one argument of its type, and any other character adds a null without
        // taking one: "i-s" with 5 and "a" gives 5, null, "a". Strings are copied, since the call
        // may run on another thread.
        for (const char* f = format; *f; ++f) {
            switch (*f) {
                case 'i': values.emplace_back(va_arg(ap, int)); break;
                case 's': {
                    const char* s = va_arg(ap, const char*);
                    values.emplace_back(std::string(s ? s : ""));
                    break;
                }
                case 'o': values.emplace_back(va_arg(ap, JSObject*)); break;
                case 'f': values.emplace_back(va_arg(ap, double)); break;
                default: values.emplace_back(std::monostate{}); break;
            }
        }
    }
    return impl->Call(name, std::move(values), result);
}

bool CJavaScript::Impl::Call(const std::string& name, std::vector<ZyScriptValue> values, JS::Value* result) {
    if (name.empty()) return false;
    if (!OnUiThread()) {
        // A first test on the calling thread; the engine may stop before the queued call runs, so
        // it is tested again there.
        if (!running.load()) return false;
        // A context belongs to the thread that made it: the call is carried
        // over to the user-interface thread and awaited. Engine objects may
        // be stale by the time it runs; widgets are looked up then.
        for (ZyScriptValue& value : values)
            if (std::holds_alternative<JSObject*>(value)) value = std::monostate{};
        // Name, values and Impl are held by shared pointers, so they stay alive for as long as the
        // queued function exists.
        auto call = std::make_shared<std::pair<std::string, std::vector<ZyScriptValue>>>(name, std::move(values));
        std::shared_ptr<Impl> keep = host->impl;
        return ZyScriptWorker::RunOnUiThread([keep, call] {
            if (!keep->host->IsRunning()) return;
            // Makes InWorkerCall true while the handler runs on behalf of another thread.
            ++keep->workerDepth;
            keep->RunEvent(call->first, call->second, nullptr);
            --keep->workerDepth;
        });
    }
    if (!host->IsRunning()) return false;
    return RunEvent(name, values, result);
}

// The value returned is not rooted; RunEvent puts it into a rooted variable at once. An empty
// value or a widget without a link becomes null.
JS::Value CJavaScript::Impl::ToValue(const ZyScriptValue& value) {
    JSContext* cx = host->context;
    if (auto* i = std::get_if<int>(&value)) return JS::Int32Value(*i);
    if (auto* d = std::get_if<double>(&value)) return JS::NumberValue(*d);
    if (auto* text = std::get_if<std::string>(&value)) {
        JSString* s = ZyScriptArgs::NewString(cx, *text);
        return s ? JS::StringValue(s) : JS::NullValue();
    }
    if (auto* widget = std::get_if<CZyWidget*>(&value)) {
        // Only a widget the engine knows: a pointer from another thread may be gone.
        auto it = *widget ? links.find(*widget) : links.end();
        return it != links.end() ? JS::ObjectOrNullValue((*widget)->scriptObject) : JS::NullValue();
    }
    if (auto* obj = std::get_if<JSObject*>(&value)) return JS::ObjectOrNullValue(*obj);
    return JS::NullValue();
}

bool CJavaScript::Impl::RunEvent(const std::string& name, const std::vector<ZyScriptValue>& values,
                                 JS::Value* result) {
    // A parenthesis marks the name as script text. It runs without the values, result is not set,
    // and true is returned whatever the script does.
    if (std::strchr(name.c_str(), '(')) {
        host->RunScript(name.c_str(), nullptr, nullptr);
        return true;
    }
    // The handler may destroy the widget that owns the name; the error box
    // still needs it, so name is a copy the caller holds.
    JSContext* cx = host->context;
    Entry entry(*this, false);
    // The handler gets one array: its length, a null, then the values from index 2. For 7 and "x"
    // that is [4, null, 7, "x"].
    const size_t n = values.size() + 2;
    JS::RootedObject array(cx, JS::NewArrayObject(cx, n));
    if (!array) {
        JS_ClearPendingException(cx);
        return false;
    }
    JS::RootedValue v(cx, JS::Int32Value(static_cast<int32_t>(n)));
    bool ok = JS_SetElement(cx, array, 0, v);
    v.setNull();
    ok = ok && JS_SetElement(cx, array, 1, v);
    for (size_t i = 0; ok && i < values.size(); ++i) {
        v.set(ToValue(values[i]));
        ok = JS_SetElement(cx, array, static_cast<uint32_t>(i + 2), v);
    }
    if (!ok) {
        JS_ClearPendingException(cx);
        return false;
    }
    JS::RootedValueArray<1> argv(cx);
    argv[0].setObject(*array);
    JS::RootedObject target(cx, host->GetGlobalObject());
    JS::RootedValue rv(cx);
    // A missing handler and one that throws end alike: the exception is dropped and the box names
    // the handler. The method still returns true; false means that the array could not be built.
    if (!CallByName(cx, target, name.c_str(), argv, &rv)) {
        JS_ClearPendingException(cx);
        MessageBox(nullptr, name.c_str(), "Call Function Error", MB_OK);
    }
    if (result) *result = rv;
    return true;
}

void CJavaScript::FinalizeWidgetObject(JSObject* obj) {
    // The call carries only the object, so the tables are reached through the global host; without
    // one nothing is recorded.
    if (g_JavaScript && g_JavaScript->impl) g_JavaScript->impl->Finalize(obj);
}

void CJavaScript::FlushFinalizedWidgets() {
    while (!impl->finalized.empty()) {
        std::vector<CZyWidget*> batch;
        // The batch is swapped out first, because a widget's destructor may enter the engine and
        // queue more widgets or come back here. The loop goes on until none are left.
        batch.swap(impl->finalized);
        for (CZyWidget* w : batch) delete w;
    }
}

void CJavaScript::GCObject() {
    if (!IsRunning()) return;
    {
        // The end of this entry deletes the widgets the collection finalized; inside another entry
        // they wait for the outermost one.
        Impl::Entry entry(*impl, true);
        JS_GC(context);
    }
}

bool CJavaScript::DestoryEngine() {
    if (!impl->running) return true;
    // Workers waiting for a call to run get their answer: nothing ran.
    ZyScriptWorker::Shutdown();
    // The last collection finalizes every object, document widgets' too:
    // nothing may keep them alive and their widgets forget them.
    JS_RemoveExtraGCRootsTracer(context, Impl::Trace, impl.get());
    JS_RemoveWeakPointerZonesCallback(context, Impl::UpdateWeak);
    // With the tracer gone nobody would update these raw pointers, so they are dropped before the
    // last collection.
    impl->prototypes.clear();
    impl->widgetPrototype = nullptr;
    for (JSObject** slot : impl->roots)
        if (*slot) JS::HeapObjectPostWriteBarrier(slot, *slot, nullptr);
    impl->roots.clear();
    // The realm has to be left before its context is destroyed.
    if (impl->inRealm) JS::LeaveRealm(context, impl->oldRealm);
    impl->inRealm = false;
    impl->running = false;
    impl->mainContext = true;
    // Destroying the context runs the last finalizers, and Finalize still needs the links to find
    // the widgets. The table is therefore cleared only afterwards. The queued widgets are deleted
    // last, when DetachWidget finds no link and so touches no object of the vanished engine.
    JS_DestroyContext(context);
    JS_ShutDown();
    if (g_ScriptLink == impl.get()) g_ScriptLink = nullptr;
    impl->links.clear();
    FlushFinalizedWidgets();
    return true;
}

CJavaScript& CJavaScript::LibraryHost() {
    // Made on the first call and shared by all callers in the process.
    static CJavaScript host;
    return host;
}
