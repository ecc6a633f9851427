#pragma once
// Block pools for the objects made by the dozen every frame (sparks, explosion pieces, quad shots,
// explosions). An object and its shared_ptr bookkeeping come from one fixed-size block; freed
// blocks go back on a free list and are handed out again, and fresh blocks are carved from large
// contiguous chunks. After the first heavy frames making a particle costs no heap allocation.
// Under AddressSanitizer the pools step aside so that use-after-free is still caught. One thread
// only, like the rest of the game.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PB_POOL_BYPASS 1
#endif

template <std::size_t Size, std::size_t Align>
class BlockPool {
 public:
  static void* take() {
    BlockPool& p = instance();
    if (p.free_) {
      Node* n = p.free_;
      p.free_ = n->next;
      return n;
    }
    if (p.used_ == kChunkBlocks) p.newChunk();
    return p.chunks_.back() + (p.used_++) * kBlock;
  }
  static void give(void* block) {
    BlockPool& p = instance();
    Node* n = static_cast<Node*>(block);
    n->next = p.free_;
    p.free_ = n;
  }

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kAlign = Align > alignof(Node) ? Align : alignof(Node);
  static constexpr std::size_t kBlock =
      ((Size > sizeof(Node) ? Size : sizeof(Node)) + kAlign - 1) & ~(kAlign - 1);
  // About 64 KiB a chunk, and never fewer than 16 blocks.
  static constexpr std::size_t kChunkBlocks = kBlock * 16 > 65536 ? 16 : 65536 / kBlock;

  static BlockPool& instance() {
    // Never destroyed: objects may still be released during static destruction.
    static BlockPool* p = new BlockPool;
    return *p;
  }
  void newChunk() {
    chunks_.push_back(
        static_cast<unsigned char*>(::operator new(kBlock* kChunkBlocks, std::align_val_t(kAlign))));
    used_ = 0;
  }

  std::vector<unsigned char*> chunks_;
  std::size_t used_ = kChunkBlocks;
  Node* free_ = nullptr;
};

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) {
#ifndef PB_POOL_BYPASS
    if (n == 1) return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::take());
#endif
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
#ifndef PB_POOL_BYPASS
    if (n == 1) return BlockPool<sizeof(T), alignof(T)>::give(p);
#endif
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

// std::make_shared from the pool of T.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}
