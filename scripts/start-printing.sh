#!/usr/bin/env bash
# Starts the CUPS scheduler when it is not running and adds the cups-pdf queue that the printing
# test prints through (QUORVANDEL_PDF_QUEUE, "QuorvandelPDF" by default). Without CUPS it says so
# and does nothing: that test then skips.
set -euo pipefail
queue=${QUORVANDEL_PDF_QUEUE:-QuorvandelPDF}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if ! command -v cupsd >/dev/null || [[ ! -f $ppd ]]; then
    echo "CUPS or cups-pdf is not installed: the printing test will be skipped"
    exit 0
fi
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if ! lpstat -r >/dev/null 2>&1; then
    "${sudo[@]}" cupsd || true
    for _ in $(seq 50); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.2
    done
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    "${sudo[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>&1 | grep -v deprecated || true
fi
# A machine where the scheduler cannot run (a container without its rights) tests without it.
lpstat -p "$queue" || echo "No printing queue $queue: the printing test will be skipped"
