/*
 * Registers counted resources under ids and optional names. Remove drops the name and the table's
 * reference but leaves the entry, which the resource's destructor erases through its pointer to
 * the table; until then the resource can still be found by id.
 */
#include "engine/scene/resource_table.h"

#include <cassert>
#include <utility>

Resource::~Resource() {
    if (m_table) m_table->m_entries.erase(m_id);
}

void Resource::Unregister() {
    if (m_table) m_table->Remove(nullptr, m_id);
}

ResourceTable::~ResourceTable() {
    // Cleared before the members die: resources released with m_entries would otherwise erase
    // themselves from a map under destruction.
    for (auto& [id, entry] : m_entries) entry.resource->m_table = nullptr;
}

int ResourceTable::Add(Ref<Resource> resource, const char* name) {
    if (!resource) return 0;
    assert(!name || !m_ids.count(name));

    const int id = ++m_lastID;
    resource->m_id = id;
    resource->m_table = this;
    // Braces evaluate from left to right, so Get() reads the pointer before the move empties
    // `resource`.
    m_entries[id] = {resource.Get(), std::move(resource), name ? m_ids.emplace(name, id).first : m_ids.end()};
    return id;
}

Resource* ResourceTable::Find(const char* name, int id) const {
    if (name) {
        const auto named = m_ids.find(name);
        // Ids start at 1, so 0 finds nothing.
        id = named != m_ids.end() ? named->second : 0;
    }
    const auto entry = m_entries.find(id);
    return entry != m_entries.end() ? entry->second.resource : nullptr;
}

int ResourceTable::Remove(const char* name, int id) {
    const Resource* resource = Find(name, id);
    if (!resource) return name ? kUnknownName : kUnknownID;

    Entry& entry = m_entries[resource->m_id];
    if (entry.name != m_ids.end()) m_ids.erase(std::exchange(entry.name, m_ids.end()));

    // If this is the last reference, the resource takes its entry with it; so it must not die inside the entry.
    const Ref<Resource> reference = std::move(entry.reference);
    return kRemoved;
}
