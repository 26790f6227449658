#pragma once

#include <memory>

#include "runtime/config/config_cell.h"

/// Builds a configuration tree from one file format.
class CConfigSourceBase {
public:
    virtual ~CConfigSourceBase() = default;

    /// Borrows the data until `GetData` has returned. Returns 0 or more on success.
    virtual int LoadFromMem(const void* data, int length, int encoding) = 0;
    /// Reads the tree, once for each load. Null on failure.
    virtual std::unique_ptr<CCPCell> GetData() = 0;
    /// 0, or why the last `GetData` failed. The non-null outputs receive where it stopped; lines count from 0.
    virtual int GetErrorCode(int* line, int* column) const = 0;
};

/// The counterpart that would write a tree. No format has one.
class CConfigDestBase {
public:
    virtual ~CConfigDestBase() = default;

    virtual int Save(const CCPCell& root) = 0;
};
