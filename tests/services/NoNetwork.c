/* Preloaded into a program under test (LD_PRELOAD): every attempt to open an
   internet socket (IPv4 or IPv6) is written to the file named by
   VARNOKA_SOCKET_LOG and refused. A test that runs the program this way and
   finds the file empty knows the program did not reach for the network. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

int socket(int domain, int type, int protocol) {
  if (domain == AF_INET || domain == AF_INET6) {
    const char* log = getenv("VARNOKA_SOCKET_LOG");
    if (log) {
      const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (fd >= 0) {
        (void)!write(fd, "socket\n", 7);
        close(fd);
      }
    }
    errno = EACCES;
    return -1;
  }
  static int (*real_socket)(int, int, int) = NULL;
  if (!real_socket) real_socket = (int (*)(int, int, int))dlsym(RTLD_NEXT, "socket");
  return real_socket ? real_socket(domain, type, protocol) : -1;
}
