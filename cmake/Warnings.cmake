# Compiler settings shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(MINASERA_WERROR)
  add_compile_options(-Werror)
endif()

# The times must come out bit for bit the same on every compiler and CPU:
# no fused multiply-add, no reassociation, no CPU-specific code paths.
add_compile_options(-ffp-contract=off -fno-fast-math)

if(MINASERA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
