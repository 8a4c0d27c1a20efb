/* Keystroke to pixels, measured from outside a window: presses a key through the XTEST extension
 * and grabs the window (shared-memory images) until its pixels change, so the figure holds all
 * the work the key causes, the web view's own included, up to the frame on screen. Before each key
 * the window must be still (two equal grabs). Types letters and a space every few letters, one key
 * every gap milliseconds, and prints one line per key: the milliseconds from the press to the
 * first changed grab ("-" when nothing changed within two seconds). A benchmark tool, never shipped.
 *   bench_keystroke <window id> <keys> [gap ms, default 120] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
  struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&t, NULL);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_keystroke <window id> <keys> [gap ms]\n");
    return 2;
  }
  Window window = (Window)strtoul(argv[1], NULL, 0);
  int keys = atoi(argv[2]);
  double gap = argc > 3 ? atof(argv[3]) : 120;
  Display* display = XOpenDisplay(NULL);
  int ignored;
  if (!display || !XShmQueryExtension(display) ||
      !XTestQueryExtension(display, &ignored, &ignored, &ignored, &ignored)) {
    fprintf(stderr, "needs an X display with the MIT-SHM and XTEST extensions\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  XShmSegmentInfo segment;
  XImage* image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, NULL, &segment,
                                  attributes.width, attributes.height);
  size_t bytes = (size_t)image->bytes_per_line * image->height;
  segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
  segment.readOnly = False;
  XShmAttach(display, &segment);
  shmctl(segment.shmid, IPC_RMID, NULL);
  char* still = malloc(bytes);

  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  sleep_ms(200);

  const char* text = "la lluvia golpeaba los cristales mientras repasaba el mapa ";
  size_t length = strlen(text);
  for (int key = 0; key < keys; key++) {
    // Still: two grabs 5 ms apart alike (at most a second of waiting).
    for (int tries = 0; tries < 200; tries++) {
      XShmGetImage(display, window, image, 0, 0, AllPlanes);
      memcpy(still, image->data, bytes);
      sleep_ms(5);
      XShmGetImage(display, window, image, 0, 0, AllPlanes);
      if (memcmp(still, image->data, bytes) == 0) break;
    }
    char c = text[key % length];
    KeyCode code = XKeysymToKeycode(display, c == ' ' ? XK_space : XStringToKeysym((char[]){c, 0}));
    double pressed = now_ms();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    double changed = -1;
    while (now_ms() - pressed < 2000) {
      XShmGetImage(display, window, image, 0, 0, AllPlanes);
      if (memcmp(still, image->data, bytes) != 0) {
        changed = now_ms() - pressed;
        break;
      }
    }
    if (changed < 0)
      printf("-\n");
    else
      printf("%.2f\n", changed);
    fflush(stdout);
    double wait = gap - (now_ms() - pressed);
    if (wait > 0) sleep_ms(wait);
  }
  XShmDetach(display, &segment);
  shmdt(segment.shmaddr);
  free(still);
  XCloseDisplay(display);
  return 0;
}
