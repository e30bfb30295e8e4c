# The title project on a 640 x 480 layer of 24 frames a second.
size 640 480
aspect 1 1
rate 24
duration 48
layer "Title"
  kind solid
  color 0 0 0 0
  effect kinemora
  project title_640x480.ova
