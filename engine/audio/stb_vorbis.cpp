// The Ogg Vorbis decoder of Debian's libstb-dev, compiled with the game: the web build has no system library of it.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
