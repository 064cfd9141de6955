#pragma once

#include "bxObjectWithPropertiesPool.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

// The positions of the nodes of one list, kept beside it so that a node's
// position, the node at a position and a binary search over the list's
// order cost O(log n) instead of a walk. A balanced tree (a treap with
// random priorities) whose in-order sequence mirrors the list: the owner
// tells it of every node that joins or leaves the list. Each node carries a
// Payload, the owner's data about it, which a search reads without touching
// the node's object.
template <typename Payload> class bxListPositions
{
public:
    using Node = bxObjectWithPropertiesPool::Node;

    bxListPositions() = default;
    ~bxListPositions();
    bxListPositions(const bxListPositions&) = delete;
    bxListPositions& operator=(const bxListPositions&) = delete;

    // `node` has just been linked into the list; its list neighbours tell
    // where it stands.
    void Insert(Node* node, Payload payload);
    // `node` is about to leave the list. Unknown nodes are ignored.
    void Erase(Node* node);
    void Clear();

    std::size_t Count() const { return Size(m_Root); }
    // Zero-based position of a node of the list.
    std::size_t PositionOf(Node* node) const;
    // The node at `position`, or null past the end.
    Node* At(std::size_t position) const;

    // The payload of a node of the list.
    const Payload& PayloadOf(Node* node) const { return m_Entries.at(node)->payload; }
    Payload& PayloadOf(Node* node) { return m_Entries.at(node)->payload; }

    // The first position from `from` on whose payload satisfies `isAfter`,
    // for a predicate that is false up to some position and true from there
    // on (as "the new object comes before this one" over a sorted list);
    // Count() when there is none.
    template <typename Predicate> std::size_t FirstFrom(std::size_t from, Predicate isAfter) const
    {
        std::size_t result = Count();
        std::size_t before = 0; // entries left of the current subtree
        for (const Entry* entry = m_Root; entry;)
        {
            const std::size_t position = before + Size(entry->left);
            if (position >= from && isAfter(entry->payload))
            {
                result = position;
                entry = entry->left;
            }
            else
            {
                before = position + 1;
                entry = entry->right;
            }
        }
        return result;
    }

private:
    struct Entry
    {
        Node* node;
        Payload payload;
        std::uint32_t priority;
        std::size_t size = 1;
        Entry* left = nullptr;
        Entry* right = nullptr;
        Entry* parent = nullptr;
    };

    static std::size_t Size(const Entry* entry) { return entry ? entry->size : 0; }
    static void Resize(Entry* entry) { entry->size = 1 + Size(entry->left) + Size(entry->right); }
    void RotateUp(Entry* entry);
    std::uint32_t NextPriority();
    void DeleteTree(Entry* entry);

    Entry* m_Root = nullptr;
    std::unordered_map<const Node*, Entry*> m_Entries;
    std::uint32_t m_Seed = 2463534242u;
};

template <typename Payload> bxListPositions<Payload>::~bxListPositions()
{
    Clear();
}

template <typename Payload> void bxListPositions<Payload>::Clear()
{
    DeleteTree(m_Root);
    m_Root = nullptr;
    m_Entries.clear();
}

template <typename Payload> void bxListPositions<Payload>::DeleteTree(Entry* entry)
{
    // Iterative: a degenerate tree must not exhaust the stack.
    while (entry)
    {
        if (entry->left)
        {
            Entry* left = entry->left;
            entry->left = left->right;
            left->right = entry;
            entry = left;
            continue;
        }
        Entry* right = entry->right;
        delete entry;
        entry = right;
    }
}

template <typename Payload> std::uint32_t bxListPositions<Payload>::NextPriority()
{
    // xorshift32: priorities need only be unpredictable by the data.
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    return m_Seed;
}

template <typename Payload> void bxListPositions<Payload>::RotateUp(Entry* entry)
{
    Entry* parent = entry->parent;
    Entry* grandparent = parent->parent;
    if (parent->left == entry)
    {
        parent->left = entry->right;
        if (entry->right)
            entry->right->parent = parent;
        entry->right = parent;
    }
    else
    {
        parent->right = entry->left;
        if (entry->left)
            entry->left->parent = parent;
        entry->left = parent;
    }
    parent->parent = entry;
    entry->parent = grandparent;
    if (!grandparent)
        m_Root = entry;
    else if (grandparent->left == parent)
        grandparent->left = entry;
    else
        grandparent->right = entry;
    Resize(parent);
    Resize(entry);
}

template <typename Payload> void bxListPositions<Payload>::Insert(Node* node, Payload payload)
{
    auto* entry = new Entry{node, std::move(payload), NextPriority()};
    m_Entries[node] = entry;

    // Hang the entry in right after the entry of the node before it in the
    // list (or first of all), as a leaf.
    const auto previous =
        node->GetPrevious() ? m_Entries.find(node->GetPrevious()) : m_Entries.end();
    if (previous == m_Entries.end())
    {
        Entry* first = m_Root;
        while (first && first->left)
            first = first->left;
        if (first)
            first->left = entry;
        else
            m_Root = entry;
        entry->parent = first;
    }
    else
    {
        Entry* at = previous->second;
        if (!at->right)
            at->right = entry;
        else
        {
            at = at->right;
            while (at->left)
                at = at->left;
            at->left = entry;
        }
        entry->parent = at;
    }
    for (Entry* up = entry->parent; up; up = up->parent)
        ++up->size;
    while (entry->parent && entry->priority > entry->parent->priority)
        RotateUp(entry);
}

template <typename Payload> void bxListPositions<Payload>::Erase(Node* node)
{
    const auto found = m_Entries.find(node);
    if (found == m_Entries.end())
        return;
    Entry* entry = found->second;
    m_Entries.erase(found);
    // Rotate the entry down until it is a leaf, then cut it off.
    while (entry->left || entry->right)
    {
        Entry* child = entry->left;
        if (!child || (entry->right && entry->right->priority > child->priority))
            child = entry->right;
        RotateUp(child);
    }
    Entry* parent = entry->parent;
    if (!parent)
        m_Root = nullptr;
    else if (parent->left == entry)
        parent->left = nullptr;
    else
        parent->right = nullptr;
    for (Entry* up = parent; up; up = up->parent)
        --up->size;
    delete entry;
}

template <typename Payload> std::size_t bxListPositions<Payload>::PositionOf(Node* node) const
{
    const auto found = m_Entries.find(node);
    if (found == m_Entries.end())
        return Count();
    const Entry* entry = found->second;
    std::size_t position = Size(entry->left);
    for (; entry->parent; entry = entry->parent)
        if (entry->parent->right == entry)
            position += Size(entry->parent->left) + 1;
    return position;
}

template <typename Payload>
typename bxListPositions<Payload>::Node* bxListPositions<Payload>::At(std::size_t position) const
{
    if (position >= Count())
        return nullptr;
    const Entry* entry = m_Root;
    while (entry)
    {
        const std::size_t left = Size(entry->left);
        if (position < left)
            entry = entry->left;
        else if (position == left)
            return entry->node;
        else
        {
            position -= left + 1;
            entry = entry->right;
        }
    }
    return nullptr;
}
