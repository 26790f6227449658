#pragma once

#include <map>
#include <string>

#include "runtime/base/ref_counter.h"

class ResourceTable;

/// A mesh or texture: something that the resource manager knows by id.
class Resource : public CRefCounter {
public:
    /// 0 until it is registered.
    int GetID() const { return m_id; }

    /// Removes the resource from its table, if that still exists.
    void Unregister();

protected:
    ~Resource() override;

private:
    friend class ResourceTable;

    int m_id = 0;
    ResourceTable* m_table = nullptr;
};

/// Resources by id and by name. Ids count from 1 and are never reused.
///
/// Removing a resource gives up its name and the table's reference. Its id stays valid for as long as others keep it
/// alive.
class ResourceTable {
public:
    enum eRemoveResult { kRemoved = 0, kUnknownName = 1, kUnknownID = 2 };

    ResourceTable() = default;
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;
    ~ResourceTable();

    /// Registers a resource under a new id and under `name` (may be null). Returns the id, or 0 for no resource.
    int Add(Ref<Resource> resource, const char* name);

    /// Both go by name unless that is null, and then by id.
    Resource* Find(const char* name, int id) const;
    int Remove(const char* name, int id);

private:
    friend class Resource;

    using Names = std::map<std::string, int, std::less<>>;

    struct Entry {
        Resource* resource;
        Ref<Resource> reference;  // null once removed
        Names::iterator name;     // the end for none
    };

    Names m_ids;
    std::map<int, Entry> m_entries;
    int m_lastID = 0;
};
