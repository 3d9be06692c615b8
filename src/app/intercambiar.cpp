// Install step: swaps two names in one step, whatever each names (file or folder), so that the
// installer replaces a file or folder of the program folder with no instant at which it is
// missing. Usage: intercambiar <path> <path>; both must exist, on one file system.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Uso: intercambiar <ruta> <ruta>\n");
        return 2;
    }
    if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
        std::fprintf(stderr, "No se pudieron intercambiar \"%s\" y \"%s\" en un paso: %s.\n", argv[1], argv[2],
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
