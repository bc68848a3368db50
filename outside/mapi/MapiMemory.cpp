/*
 * Implements the MAPI buffer functions on the process heap. A hidden header in front of each
 * allocation ties it to its root buffer, and the root heads a singly linked list of the blocks
 * added to it. Freeing the root walks that list, so a linked block must not be used after its root
 * is gone. The copy helpers allocate through MAPIAllocateMore, which gives their results the
 * lifetime of the parent's root. The list is changed without a lock.
 */
#include "outside/mapi/MapiMemory.h"

#include <cstring>

namespace {

// Every block starts with this header; the caller's memory follows it.
struct Block {
    DWORD magic;
    Block* root;  // the block from MAPIAllocateBuffer
    Block* next;  // the next block the root owns
    DWORD padding;  // keeps the caller's memory 8-byte aligned
};

const DWORD kRootMagic = 0x4D415042;  // a buffer
const DWORD kMoreMagic = 0x4D41504D;  // a block linked to one

// The pointer must be exactly the one an allocation returned; one into the middle of a block would
// have other bytes read as its header.
Block* HeaderOf(void* memory) { return static_cast<Block*>(memory) - 1; }

Block* NewBlock(ULONG size, DWORD magic) {
    // Zeroed memory also leaves root and next null until the caller sets them.
    auto* block = static_cast<Block*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(Block) + size));
    if (block) block->magic = magic;
    return block;
}

}  // namespace

extern "C" SCODE WINAPI MAPIAllocateBuffer(ULONG cbSize, LPVOID* lppBuffer) {
    if (!lppBuffer) return MAPI_E_INVALID_PARAMETER;
    *lppBuffer = nullptr;
    Block* block = NewBlock(cbSize, kRootMagic);
    if (!block) return MAPI_E_NOT_ENOUGH_MEMORY;
    // A buffer is its own root, so MAPIAllocateMore can read parent->root without asking which
    // kind of block it was given.
    block->root = block;
    *lppBuffer = block + 1;
    return S_OK;
}

extern "C" SCODE WINAPI MAPIAllocateMore(ULONG cbSize, LPVOID lpObject, LPVOID* lppBuffer) {
    if (!lppBuffer) return MAPI_E_INVALID_PARAMETER;
    *lppBuffer = nullptr;
    if (!lpObject) return MAPI_E_INVALID_PARAMETER;
    const Block* parent = HeaderOf(lpObject);
    // A linked block is accepted as parent too; the new block then joins that parent's root, so
    // the list stays flat however deep the calls nest.
    if (parent->magic != kRootMagic && parent->magic != kMoreMagic) return MAPI_E_INVALID_PARAMETER;
    Block* block = NewBlock(cbSize, kMoreMagic);
    if (!block) return MAPI_E_NOT_ENOUGH_MEMORY;
    Block* root = parent->root;
    block->root = root;
    block->next = root->next;
    // Inserted right behind the root: with root -> A, adding B gives root -> B -> A.
    root->next = block;
    *lppBuffer = block + 1;
    return S_OK;
}

extern "C" ULONG WINAPI MAPIFreeBuffer(LPVOID lpBuffer) {
    if (!lpBuffer) return S_OK;
    Block* block = HeaderOf(lpBuffer);
    // Only a buffer is freed; a linked block goes with its buffer.
    if (block->magic != kRootMagic) return static_cast<ULONG>(MAPI_E_INVALID_PARAMETER);
    while (block) {
        // Read before HeapFree, since the header goes with the block.
        Block* next = block->next;
        block->magic = 0;
        HeapFree(GetProcessHeap(), 0, block);
        block = next;
    }
    return S_OK;
}

extern "C" VOID WINAPI FreePadrlist(LPADRLIST lpAdrlist) {
    if (!lpAdrlist) return;
    // Each entry's property array is a buffer of its own and must go before the list that points
    // to it; null arrays are passed over.
    for (ULONG i = 0; i < lpAdrlist->cEntries; ++i) MAPIFreeBuffer(lpAdrlist->aEntries[i].rgPropVals);
    MAPIFreeBuffer(lpAdrlist);
}

HRESULT MapiCopyString(const std::string& text, void* parent, LPSTR* copy) {
    void* memory = nullptr;
    const HRESULT result = MAPIAllocateMore(static_cast<ULONG>(text.size() + 1), parent, &memory);
    if (FAILED(result)) return result;
    // The extra byte copies the terminating NUL.
    memcpy(memory, text.c_str(), text.size() + 1);
    *copy = static_cast<LPSTR>(memory);
    return S_OK;
}

HRESULT MapiCopyBytes(const void* bytes, ULONG size, void* parent, LPBYTE* copy) {
    void* memory = nullptr;
    const HRESULT result = MAPIAllocateMore(size, parent, &memory);
    if (FAILED(result)) return result;
    // With size zero the source may be null, which memcpy does not allow; the copy is then a block
    // of no usable bytes.
    if (size) memcpy(memory, bytes, size);
    *copy = static_cast<LPBYTE>(memory);
    return S_OK;
}
