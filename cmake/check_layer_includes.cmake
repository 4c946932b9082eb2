# cmake -DFOLDER=<folder> -P check_layer_includes.cmake
# Fails when a file of a core folder includes a header that reaches the system, a device or Qt.
# Their place is the platform's implementations (platform/posix, platform/qt) behind its
# interfaces. <sys/time.h> stays allowed: it only declares the time records of file formats.
file(GLOB files "${FOLDER}/*.cpp" "${FOLDER}/*.h")
set(forbidden
    "<(unistd|fcntl|termios|poll|dirent|pwd|grp|signal|pthread|sched|syslog|dlfcn)\\.h>"
    "<sys/(ioctl|shm|ipc|socket|un|stat|types|wait|mman|prctl|capability|resource|file|select|epoll|timerfd|eventfd)\\.h>"
    "<(linux|asm|net|netinet|arpa)/"
    "<Q[A-Za-z]*>"
    "<Qt[A-Za-z]*/"
    "\"[a-z_]+/(posix|qt|simulated|fake)/")
set(failed "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        foreach(pattern IN LISTS forbidden)
            if(line MATCHES "${pattern}")
                string(APPEND failed "  ${file}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "Core code reaches the system or Qt directly; that belongs behind the "
                        "platform's interfaces (src/platform/posix, src/platform/qt):\n${failed}")
endif()
