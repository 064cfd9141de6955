#pragma once

#include "bxObjectWithPropertiesPool.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// The positions of the nodes of one list, kept beside it so that a node's
// position, the node at a position and a binary search over the list's
// order cost O(log n) instead of a walk. A balanced tree (a treap with
// random priorities) whose in-order sequence mirrors the list: the owner
// tells it of every node that joins or leaves the list.
class bxListPositions
{
public:
    using Node = bxObjectWithPropertiesPool::Node;

    bxListPositions() = default;
    ~bxListPositions();
    bxListPositions(const bxListPositions&) = delete;
    bxListPositions& operator=(const bxListPositions&) = delete;

    // `node` has just been linked into the list; its list neighbours tell
    // where it stands.
    void Insert(Node* node);
    // `node` is about to leave the list. Unknown nodes are ignored.
    void Erase(Node* node);
    void Clear();

    std::size_t Count() const { return Size(m_Root); }
    // Zero-based position of a node of the list.
    std::size_t PositionOf(Node* node) const;
    // The node at `position`, or null past the end.
    Node* At(std::size_t position) const;

    // The first position from `from` on whose node satisfies `isAfter`, for
    // a predicate that is false up to some position and true from there on
    // (as "the new object comes before this one" over a sorted list);
    // Count() when there is none.
    template <typename Predicate> std::size_t FirstFrom(std::size_t from, Predicate isAfter) const
    {
        std::size_t result = Count();
        std::size_t before = 0; // entries left of the current subtree
        for (const Entry* entry = m_Root; entry;)
        {
            const std::size_t position = before + Size(entry->left);
            if (position >= from && isAfter(entry->node))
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
