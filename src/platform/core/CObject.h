#pragma once

// Root of the framework classes that are deleted through a base pointer.
class CObject {
public:
    virtual ~CObject() = default;
};
