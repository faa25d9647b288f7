// Linked from every object of `core` and `platform_core` and from Qt Core and Gui only:
// every object of the two layers is in this program, so a core file that calls into a
// window, a message box, the printer or the serial port leaves a symbol no library here
// defines, and the program does not link. When it runs, it checks that none of the
// libraries of the upper layers came along through another library.
#include <link.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

int reportUpperLayerLibrary(dl_phdr_info *info, size_t, void *found)
{
    for (const char *name : {"libQt6Widgets", "libQt6PrintSupport", "libQt6SerialPort"}) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, name)) {
            std::fprintf(stderr, "the core layers load %s\n", info->dlpi_name);
            *static_cast<bool *>(found) = true;
        }
    }
    return 0;
}

} // namespace

int main()
{
    bool found = false;
    dl_iterate_phdr(reportUpperLayerLibrary, &found);
    if (found)
        return 1;
    std::puts("the core layers link and load without widgets, printing or the serial port");
    return 0;
}
