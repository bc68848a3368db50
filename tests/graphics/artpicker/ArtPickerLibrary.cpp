/*
 * Loads the built DLL and resolves two of its exports; the pointers hold only while the module
 * member stays loaded.
 */
#include "tests/graphics/artpicker/ArtPickerLibrary.h"

#include <vector>
#include "tests/support/TestFiles.h"

ArtPickerLibrary::ArtPickerLibrary()
    : module(AfxLoadModule(BinPath("artpicker.dll"))),
      getFilterList(AfxGetProc<GetFilterListFn>(module.Get(), "apkGetFilterList")),
      openGraphicFile(AfxGetProc<OpenGraphicFileFn>(module.Get(), "apkOpenGraphicFile")) {}

FilterListResult GetFilterList(const ArtPickerLibrary& library) {
    // Zeroed, so a refused call that writes nothing yields an empty list.
    std::vector<char> buffer(4096, '\0');
    const int result = library.getFilterList(buffer.data(), static_cast<int>(buffer.size()));
    return {result, buffer.data()};
}
