# Fails unless IMAGE is an x86-64 DLL with ASLR and DEP that imports only Windows's and the host's libraries.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${OBJDUMP}" -p "${IMAGE}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

foreach(trait IN ITEMS pei-x86-64 DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT "Base Relocations" "DLL Name: KERNEL32")
    if(NOT headers MATCHES "${trait}")
        message(SEND_ERROR "The image lacks ${trait}.")
    endif()
endforeach()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "DLL Name: |\\.dll$" "")
foreach(library IN LISTS imports)
    string(TOLOWER "${library}.dll" file)
    if(NOT library IN_LIST HOST_LIBRARIES AND NOT EXISTS "${SYSTEM_DIR}/${file}")
        message(SEND_ERROR "The image imports ${library}, which neither Windows nor the host supplies.")
    endif()
endforeach()
