#pragma once
// The engine headers the script classes need. Only src/script includes this.

// GCC 12 takes the engine's stack roots, which link themselves into the
// context, for dangling pointers.
#pragma GCC diagnostic ignored "-Wdangling-pointer"

#include <jsapi.h>
#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/Realm.h>
#include <js/SourceText.h>
#include <js/TracingAPI.h>
#include <js/Warnings.h>
