# The face files the browser build embeds, from Debian's fonts-liberation and fonts-dejavu-core:
# the files fontconfig picks on the Linux desktop for the requests the program makes
# (EmbeddedFaces.h), and the packages whose copyright files go beside the page as their licences.
set(VARNOCLE_EMBEDDED_FACES
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
set(VARNOCLE_EMBEDDED_FACE_PACKAGES fonts-liberation fonts-dejavu-core)
