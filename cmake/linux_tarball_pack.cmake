# Packs the Linux release tarball (cmake/linux_tarball.cmake), at build time:
#
#   cmake -DPROGRAM=... -DSTRIP=... -DMANPAGE=... -DLICENSE=... -DREADME=... -DNAME=... -DOUTPUT=...
#         -DSOURCE_DIR=... -DGIT=... -DTAR=... -DGZIP=... -P linux_tarball_pack.cmake
#
# Two builds of one commit give the same bytes: the members are in name order, owned by 0:0 with
# no names, their modes 0755 or 0644 whatever the umask, dated from the last commit
# (SOURCE_DATE_EPOCH wins when it is set; without git, the time of the build), and gzip writes no
# name and no time into its header.
cmake_minimum_required(VERSION 3.25)

get_filename_component(work ${OUTPUT} DIRECTORY)
set(stage ${work}/tarball)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${NAME})

file(COPY_FILE ${PROGRAM} ${stage}/${NAME}/quimbel)
execute_process(COMMAND ${STRIP} ${stage}/${NAME}/quimbel COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${MANPAGE} ${stage}/${NAME}/quimbel.1)
file(COPY_FILE ${LICENSE} ${stage}/${NAME}/LICENSE)
file(COPY_FILE ${README} ${stage}/${NAME}/README)

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$" AND GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  string(TIMESTAMP epoch "%s")
endif()

execute_process(
  COMMAND ${TAR} --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
    --mtime=@${epoch} --mode=u=rwX,go=rX -C ${stage} ${NAME}
  COMMAND ${GZIP} -9 -n
  OUTPUT_FILE ${OUTPUT}.part
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
