/*
 * Hands out memory blocks through numbered handles and finds a block again from a handle or from
 * an address inside it. NewBlock enters a block in two tables, blocks and byAddress, and
 * GlobalFree takes it out of both; they must stay in step because GlobalHandle goes from one to
 * the other. GlobalAlloc asks the failure switch first, while AllocateForOtherProgram goes
 * straight to NewBlock.
 */
#include "platform/model/GlobalHeap.h"

#include <map>
#include <memory>
#include <new>

namespace win {
namespace {

struct Block {
  std::unique_ptr<std::byte[]> bytes;
  std::size_t size = 0;
  int locks = 0;
  bool clipboards = false;
};

std::uintptr_t nextBlock = 1;
std::map<std::uintptr_t, Block> blocks;
std::map<const std::byte*, std::uintptr_t> byAddress;  // first byte -> handle
int failCountdown = 0;  // 0: off

Block* FindBlock(HGLOBAL handle) {
  auto found = blocks.find(HandleValue(handle));
  return found == blocks.end() ? nullptr : &found->second;
}

HGLOBAL NewBlock(std::size_t size) {
  Block block;
  try {
    // An empty block still gets one byte, so it has an address of its own for byAddress, while its
    // size stays 0.
    block.bytes = std::make_unique<std::byte[]>(size == 0 ? 1 : size);  // zero-filled
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  block.size = size;
  std::uintptr_t handle = nextBlock++;
  // The address is noted before the move below, which empties the local block's pointer.
  byAddress[block.bytes.get()] = handle;
  blocks[handle] = std::move(block);
  return HandleFromValue<HGLOBAL>(handle);
}

}  // namespace

void FailAllocation(int n) { failCountdown = n > 0 ? n : 0; }

bool AllocationAllowed() {
  if (failCountdown == 0) return true;
  // With a countdown of 2 the first call leaves 1 and succeeds, the second reaches 0 and fails;
  // from then on 0 means off.
  return --failCountdown != 0;
}

HGLOBAL AllocateForOtherProgram(std::size_t size) { return NewBlock(size); }

std::size_t LiveBlocks() {
  std::size_t count = 0;
  for (const auto& [handle, block] : blocks) count += block.clipboards ? 0 : 1;
  return count;
}

void SetClipboardOwned(HGLOBAL handle, bool owned) {
  if (Block* block = FindBlock(handle)) block->clipboards = owned;
}

void ResetGlobalHeap() {
  blocks.clear();
  byAddress.clear();
  failCountdown = 0;
}

}  // namespace win

HGLOBAL GlobalAlloc(UINT /*flags: every block is movable and zero-filled*/, std::size_t size) {
  if (!win::AllocationAllowed()) return nullptr;
  return win::NewBlock(size);
}

void* GlobalLock(HGLOBAL handle) {
  win::Block* block = win::FindBlock(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  win::Block* block = win::FindBlock(handle);
  if (!block) return FALSE;
  if (block->locks > 0) --block->locks;
  return block->locks > 0;
}

HGLOBAL GlobalHandle(const void* pointer) {
  auto* address = static_cast<const std::byte*>(pointer);
  // upper_bound finds the first block that starts after the address, so only the block before it
  // can contain the address. The size check below then rejects addresses past that block's end.
  auto after = win::byAddress.upper_bound(address);
  if (after == win::byAddress.begin()) return nullptr;
  auto candidate = std::prev(after);
  const win::Block& block = win::blocks.at(candidate->second);
  if (address >= candidate->first + (block.size == 0 ? 1 : block.size)) return nullptr;
  return HandleFromValue<HGLOBAL>(candidate->second);
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  win::Block* block = win::FindBlock(handle);
  // A clipboard block is refused until SetClipboardOwned gives it back.
  if (!block || block->clipboards) return handle;
  win::byAddress.erase(block->bytes.get());
  win::blocks.erase(HandleValue(handle));
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL handle) {
  win::Block* block = win::FindBlock(handle);
  return block ? block->size : 0;
}
